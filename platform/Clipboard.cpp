/*
 * Puts text on the clipboard in two forms at once: the exact bytes under BytesMimeType, and plain
 * text for other programs. Reading prefers the exact bytes and otherwise converts the plain text
 * to UTF-8 with CR LF line ends. MakeMimeData and BytesOf do the converting for whatever mime data
 * they are given.
 */
#include "platform/Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace platform::clipboard {
namespace {

const QMimeData *Current() { return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard); }

bool Carries(const QMimeData *data)
{
    return data && (data->hasFormat(QString::fromLatin1(BytesMimeType)) || data->hasText());
}

} // namespace

bool HasText() { return Carries(Current()); }

std::optional<std::string> Text() { return BytesOf(Current()); }

void SetText(std::string_view bytes)
{
    // The clipboard takes ownership of the new object.
    QGuiApplication::clipboard()->setMimeData(MakeMimeData(bytes), QClipboard::Clipboard);
}

QMimeData *MakeMimeData(std::string_view bytes)
{
    auto *data = new QMimeData;
    const QByteArray exact(bytes.data(), qsizetype(bytes.size()));
    data->setData(QString::fromLatin1(BytesMimeType), exact);
    // Other programs separate lines by LF alone.
    data->setText(QString::fromUtf8(exact).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return data;
}

std::optional<std::string> BytesOf(const QMimeData *data)
{
    if (!Carries(data))
        return std::nullopt;
    if (const QString type = QString::fromLatin1(BytesMimeType); data->hasFormat(type)) {
        const QByteArray exact = data->data(type);
        return std::string(exact.constData(), std::size_t(exact.size()));
    }
    const QByteArray utf8 = data->text().toUtf8();
    std::string bytes;
    bytes.reserve(std::size_t(utf8.size()));
    // Only an LF without a CR before it gains one: "a\nb" becomes "a\r\nb", while "a\r\nb" stays
    // as it is.
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r'))
            bytes += '\r';
        bytes += utf8[i];
    }
    return bytes;
}

} // namespace platform::clipboard
