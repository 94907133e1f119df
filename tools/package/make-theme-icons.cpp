// Draws the desktop theme's icons from the program's own 32 x 32 icon:
// make-theme-icons ICON.png OUTDIR NAME writes OUTDIR/SIZExSIZE/NAME.png for
// each size the hicolor theme is commonly looked up in, and
// OUTDIR/scalable/NAME.svg with the icon's pixels as squares, so that every
// size shows the same picture.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool writeSvg(const QImage &icon, const QString &file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream svg(&out);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << icon.width() << "\" height=\"" << icon.height()
        << "\" viewBox=\"0 0 " << icon.width() << ' ' << icon.height() << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < icon.height(); ++y) {
        // One rectangle per run of a colour along the row keeps the file small.
        for (int x = 0; x < icon.width();) {
            const QColor colour = icon.pixelColor(x, y);
            int end = x + 1;
            while (end < icon.width() && icon.pixelColor(end, y) == colour)
                ++end;
            if (colour.alpha() > 0)
                svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\""
                    << colour.name(QColor::HexRgb) << "\"/>\n";
            x = end;
        }
    }
    svg << "</svg>\n";
    return svg.status() == QTextStream::Ok && out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-theme-icons ICON.png OUTDIR NAME\n");
        return 64;
    }
    const QImage icon = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull()) {
        std::fprintf(stderr, "make-theme-icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int size : sizes) {
        const QString dir = QStringLiteral("%1/%2x%2").arg(outDir).arg(size);
        // Pixel art: whole multiples stay sharp; smaller sizes are averaged.
        const bool upward = size >= icon.width();
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, upward ? Qt::FastTransformation : Qt::SmoothTransformation);
        if (!QDir().mkpath(dir) || !scaled.save(dir + '/' + name + ".png")) {
            std::fprintf(stderr, "make-theme-icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    const QString scalable = outDir + "/scalable";
    if (!QDir().mkpath(scalable) || !writeSvg(icon, scalable + '/' + name + ".svg")) {
        std::fprintf(stderr, "make-theme-icons: cannot write %s\n", qPrintable(scalable));
        return 1;
    }
    return 0;
}
