/*
 * Shows a compiled help file in a single shared window. show() checks the file, drops a window
 * that belongs to another file, builds and places a new one when none is left, then passes the
 * command to run() and brings the window forward. The constructor registers the file with a
 * private help engine, whose models feed the contents tree and the keyword index. Choices in
 * either lead to showPage(), and the browser fetches the page back from the engine. The contents
 * arrive later than the constructor returns, so the first topic can be shown from run() or from
 * the contentsCreated handler.
 */
#include "help/HelpWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace help {

namespace {

    // Pages come from the help file itself, never from disk or the network.
    class HelpBrowser : public QTextBrowser
    {
    public:
        HelpBrowser(QHelpEngine *engine, QWidget *parent)
            : QTextBrowser(parent)
            , m_engine(engine)
        {
        }

        // The browser asks here for a page and also for the pictures and style sheets it refers
        // to; the engine finds each by its URL, whatever the type.
        QVariant loadResource(int type, const QUrl &url) override
        {
            if (url.scheme() == u"qthelp")
                return m_engine->fileData(url);
            return QTextBrowser::loadResource(type, url);
        }

    private:
        QHelpEngine *m_engine;
    };

    // The frame the window manager draws is known only once the window is shown; before that
    // the layer's usual allowance for border and title bar stands in for it.
    QSize frameSizeOf(const QWidget *w)
    {
        const QSize frame = w->frameGeometry().size();
        // Equal sizes mean no frame is known yet: a new window of 760 x 520 then counts as 768 x
        // 547.
        return frame != w->size() ? frame : w->size() + QSize(8, 27);
    }

    void placeNew(HelpWindow *w)
    {
        const QWidget *program = QApplication::activeWindow();
        const QScreen *screen = program ? program->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect available = screen->availableGeometry();
        // Without an active window the screen itself stands in for the program; neither side has
        // room then, so placeBeside() centres the window.
        const QRect beside = program ? program->frameGeometry() : available;
        w->move(placeBeside(beside, frameSizeOf(w), available));
    }

    // The window deletes itself on close, and the QPointer turns null with it, so callers can test
    // it without being told of the closing.
    QPointer<HelpWindow> &theWindow()
    {
        static QPointer<HelpWindow> w;
        return w;
    }

} // namespace

HelpWindow::HelpWindow(const QString &helpFile)
    : m_helpFile(QFileInfo(helpFile).absoluteFilePath())
{
    setWindowTitle(QStringLiteral("Nerinミレア ヘルプ"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString unreadable
        = QStringLiteral("ヘルプファイル '%1' を読み込めません。").arg(m_helpFile);
    if (!m_collectionDir.isValid())
        throw Error(err::BadFileFormat, unreadable);
    // A collection of our own per window: nothing of an earlier run or another program is shown.
    m_engine = new QHelpEngine(m_collectionDir.filePath(QStringLiteral("help.qhc")), this);
    // Registering writes to the collection, which a read-only engine refuses.
    m_engine->setReadOnly(false);
    m_engine->setUsesFilterEngine(true);
    // The order matters: setupData() creates the collection that registerDocumentation() needs,
    // and an empty namespace name shows that the file is no help file.
    if (!m_engine->setupData() || QHelpEngineCore::namespaceName(m_helpFile).isEmpty()
        || !m_engine->registerDocumentation(m_helpFile))
        throw Error(err::BadFileFormat, unreadable);

    tabs = new QTabWidget;
    contents = m_engine->contentWidget();
    tabs->addTab(contents, QStringLiteral("目次"));
    auto *keywords = new QWidget;
    auto *keywordLayout = new QVBoxLayout(keywords);
    keywordLayout->addWidget(new QLabel(QStringLiteral("キーワードの一部を入力して下さい：")));
    keyEdit = new QLineEdit;
    keywordLayout->addWidget(keyEdit);
    index = m_engine->indexWidget();
    keywordLayout->addWidget(index);
    tabs->addTab(keywords, QStringLiteral("キーワード"));

    page = new HelpBrowser(m_engine, this);
    auto *splitter = new QSplitter;
    splitter->addWidget(tabs);
    splitter->addWidget(page);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(760, 520);

    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showPage);
    connect(keyEdit, &QLineEdit::textChanged, index,
        [this](const QString &key) { index->filterIndices(key); });
    connect(keyEdit, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    // A keyword with one topic arrives here, one with several in the next handler, which opens the
    // first of them.
    connect(index, &QHelpIndexWidget::documentActivated, this,
        [this](const QHelpLink &link, const QString &) { showPage(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
        [this](const QList<QHelpLink> &links, const QString &) {
            if (!links.isEmpty())
                showPage(links.first().url);
        });
    // The contents are built in the background; the first topic is shown once they are there.
    // A pupil sees every topic at once, so the tree opens expanded.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        contents->expandAll();
        // A page opened before the contents were ready stays; the first topic fills an empty
        // browser only.
        if (page->source().isEmpty())
            showFirstTopic();
    });
    // This second setup makes the engine read the newly registered file. It comes after the
    // connections so that contentsCreated finds its handler.
    m_engine->setupData();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::run(int command)
{
    // A command other than PartialKey is treated as Contents.
    if (command == PartialKey) {
        tabs->setCurrentIndex(1);
        // Clearing a typed key also fires textChanged, which lifts the filter from the index.
        keyEdit->clear();
        keyEdit->setFocus();
    } else {
        tabs->setCurrentIndex(0);
        showFirstTopic();
        contents->setFocus();
    }
}

void HelpWindow::showPage(const QUrl &url)
{
    page->setSource(url);
}

void HelpWindow::showFirstTopic()
{
    QHelpContentModel *model = m_engine->contentModel();
    // While the contents are still being built this does nothing; the contentsCreated handler
    // calls again later.
    if (model->isCreatingContents() || model->rowCount() == 0)
        return;
    const QModelIndex first = model->index(0, 0);
    contents->setCurrentIndex(first);
    // Selecting the entry does not activate its link, so the page is loaded here as well.
    if (const QHelpContentItem *item = model->contentItemAt(first))
        showPage(item->url());
}

QPoint placeBeside(const QRect &program, const QSize &frame, const QRect &screen)
{
    const int y = program.top();
    QPoint at;
    // QRect::right() is left + width - 1, hence the + 1. A program at x 100, 800 wide, ends at
    // 900; a frame of 768 needs 1668, which fits a screen of 1920. On one of 1600 it does not, the
    // left side would start at -668, and centring gives 100 + 16 = 116.
    if (program.right() + 1 + frame.width() <= screen.right() + 1)
        at = QPoint(program.right() + 1, y);
    else if (program.left() - frame.width() >= screen.left())
        at = QPoint(program.left() - frame.width(), y);
    else
        at = program.topLeft()
            + QPoint(
                (program.width() - frame.width()) / 2, (program.height() - frame.height()) / 2);
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow; a frame wider than the screen starts at its left edge.
    at.setX(std::clamp(
        at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())));
    at.setY(std::clamp(
        at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height())));
    return at;
}

void show(const QString &helpFile, int command)
{
    if (!QFileInfo(helpFile).isFile())
        throw Error(err::NoSuchFile,
            QStringLiteral("ヘルプファイル '%1' が見つかりません。").arg(helpFile));
    QPointer<HelpWindow> &w = theWindow();
    // Deleting directly, not closing, empties the QPointer at once, so the test below builds the
    // new window. Both paths are absolute, so one file named in two ways keeps its window.
    if (w && w->helpFile() != QFileInfo(helpFile).absoluteFilePath())
        delete w.data();
    if (!w) {
        w = new HelpWindow(helpFile);
        placeNew(w);
    }
    w->run(command);
    w->show();
    w->raise();
    w->activateWindow();
}

HelpWindow *window()
{
    return theWindow().data();
}

} // namespace help
