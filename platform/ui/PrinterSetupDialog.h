#pragma once
// The common dialog's printer set-up: printer, paper and orientation. Its choice becomes the
// toolkit's printer on OK.
#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QRadioButton;

namespace ui {

class PrinterSetupDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrinterSetupDialog(QWidget *parent = nullptr);

    void accept() override;

    QComboBox *printers = nullptr;
    QComboBox *papers = nullptr;
    QRadioButton *portrait = nullptr;
    QRadioButton *landscape = nullptr;
    QDialogButtonBox *buttons = nullptr;
};

} // namespace ui
