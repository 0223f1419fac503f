/*
 * Builds the dialog that shows the current printer choice and writes the edited one back. The
 * constructor reads the choice once and preselects its printer, paper and orientation; accept()
 * gathers the widgets' values into a new choice before closing. Cancel goes to reject(), so the
 * stored choice stays as it was.
 */
#include "ui/PrinterSetupDialog.h"

#include "ui/PrinterChoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace ui {

namespace {

    const std::array<std::pair<const char *, QPageSize::PageSizeId>, 7> kPapers = { {
        { "A4", QPageSize::A4 },
        { "A3", QPageSize::A3 },
        { "A5", QPageSize::A5 },
        { "B4 (JIS)", QPageSize::JisB4 },
        { "B5 (JIS)", QPageSize::JisB5 },
        { "レター", QPageSize::Letter },
        { "リーガル", QPageSize::Legal },
    } };

} // namespace

PrinterSetupDialog::PrinterSetupDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("プリンタの設定"));
    const PrinterChoice choice = printerChoice();

    printers = new QComboBox(this);
    // This first entry carries an empty string as its data, which accept() stores as the printer
    // name that stands for PDF output.
    printers->addItem(
        QStringLiteral("なし（プログラムのフォルダに PDF ファイルを作成）"), QString());
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        printers->addItem(name, name);
    // findData gives -1 for a printer that is not in the list; qMax turns that into entry 0, the
    // PDF one.
    printers->setCurrentIndex(qMax(0, printers->findData(choice.printerName)));

    papers = new QComboBox(this);
    for (const auto &[caption, id] : kPapers)
        papers->addItem(QString::fromUtf8(caption), int(id));
    // The paper in force may be missing from kPapers, for instance when it came from a printer's
    // default. It is then appended under its own name and selected: after the 7 listed papers it
    // is entry 7, which is count() - 1.
    const int paper = papers->findData(int(choice.pageSize.id()));
    if (paper < 0)
        papers->addItem(choice.pageSize.name(), int(choice.pageSize.id()));
    papers->setCurrentIndex(paper < 0 ? papers->count() - 1 : paper);

    auto *orientation = new QGroupBox(QStringLiteral("印刷の向き"), this);
    portrait = new QRadioButton(QStringLiteral("縦(&P)"), orientation);
    landscape = new QRadioButton(QStringLiteral("横(&L)"), orientation);
    (choice.orientation == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
    auto *orientationLayout = new QHBoxLayout(orientation);
    orientationLayout->addWidget(portrait);
    orientationLayout->addWidget(landscape);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PrinterSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrinterSetupDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("プリンタ名(&N):"), printers);
    form->addRow(QStringLiteral("用紙サイズ(&Z):"), papers);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(orientation);
    layout->addWidget(buttons);
}

void PrinterSetupDialog::accept()
{
    // Stored before the base class closes the dialog, so code that runs after exec() already reads
    // the new choice.
    setPrinterChoice({ printers->currentData().toString(),
        QPageSize(QPageSize::PageSizeId(papers->currentData().toInt())),
        landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait });
    QDialog::accept();
}

} // namespace ui
