#pragma once
// Helpers shared by the editor tests.

#include <QCoreApplication>
#include <QString>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tedittest {

// The framework's boxes take the application's name as their caption.
inline void NameApplication() { QCoreApplication::setApplicationName(QStringLiteral("Varnolt")); }

// Every byte value once, with line ends of each kind at the start, in the
// middle and at the end: what a document must keep exactly.
inline std::string AwkwardBytes()
{
    std::string bytes = "\r\n\r\r\n\n";
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    bytes += "mid\r\ndle\rx\ny\r\r\n";
    for (int b = 255; b >= 0; --b)
        bytes += char(b);
    bytes += "\n\r\r\n\r";
    return bytes;
}

// Permission checks as an ordinary user would meet them, also when the
// tests run as root (who may write anywhere). `dir` is made passable so the
// user can reach what the test made in it.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const std::filesystem::path &dir)
    {
        if (geteuid() != 0)
            return;
        chmod(dir.c_str(), 0755);
        dropped_ = setegid(65534) == 0 && seteuid(65534) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (dropped_) {
            (void)!seteuid(0);
            (void)!setegid(0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

private:
    bool dropped_ = false;
};

} // namespace tedittest
