#include "setup/BackgroundWindow.h"

#include "setup/SettingsFile.h"
#include "setup/SetupDialogs.h"
#include "setup/resources/SetupIcon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace setup {
namespace {

constexpr int nameCellHeight = 54;

// "Arial", bold, italic, proof quality, 54 pixels from the top of its cell
// to the bottom: Qt's pixel size is the em, so it is scaled to the cell.
QFont productNameFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    font.setStyleStrategy(QFont::PreferQuality);
    font.setPixelSize(nameCellHeight);
    int cell = QFontMetrics(font).height();
    if (cell > 0 && cell != nameCellHeight)
        font.setPixelSize(std::max(1, (nameCellHeight * nameCellHeight + cell / 2) / cell));
    return font;
}

void paintBackground(BackgroundWindow &window)
{
    QPainter painter(&window);
    int width = window.width();
    int h = bandHeight(window.height());
    for (int i = 0; i < bandCount; ++i)
        painter.fillRect(QRect(0, i * h, width, h), bandColour(i));

    painter.setFont(productNameFont());
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(QRect(20, 10, std::max(0, width - 20), std::max(0, window.height() - 10)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromUtf8(window.run().settings.productName.c_str()));
}

} // namespace

std::string backgroundClassName(const SetupRun &run) { return withProductName("%s Setup", run.settings.productName); }

int bandHeight(int clientHeight) { return clientHeight / bandCount + 1; }

QColor bandColour(int band) { return QColor(0, 0, (band * (255 / bandCount)) % 256); }

bool MAINWNDPROC(BackgroundWindow &window, WindowMessage message)
{
    switch (message) {
    case WindowMessage::Paint:
        paintBackground(window);
        return true;
    case WindowMessage::Destroy:
        discardSettingsFile(window.run().paths.settingsPath);
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
        return true;
    }
    return false;
}

// There is no window class to register: Qt cannot refuse one, so the
// "Error initializing" failure has no way to happen. The class's name, icon,
// background and redrawing go to the window itself.
BackgroundWindow::BackgroundWindow(const SetupRun &run)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), run_(run)
{
    QString name = QString::fromUtf8(backgroundClassName(run).c_str());
    setObjectName(name);
    setWindowTitle(name);
    setWindowIcon(setupIcon());
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(QRect(QPoint(0, 0), screen->size()));
}

BackgroundWindow::~BackgroundWindow() { MAINWNDPROC(*this, WindowMessage::Destroy); }

void BackgroundWindow::paintEvent(QPaintEvent *) { MAINWNDPROC(*this, WindowMessage::Paint); }

} // namespace setup
