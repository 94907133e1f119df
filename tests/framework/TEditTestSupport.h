#pragma once
// Helpers shared by the editor tests.

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
// user can reach what the test made in it. The user is a member of `groups`
// besides its own.
class AsOrdinaryUser {
public:
    static constexpr uid_t Uid = 65534;
    static constexpr gid_t Gid = 65534;

    explicit AsOrdinaryUser(const std::filesystem::path &dir, std::vector<gid_t> groups = {})
    {
        if (geteuid() != 0)
            return;
        chmod(dir.c_str(), 0755);
        saved_.resize(std::size_t(std::max(0, getgroups(0, nullptr))));
        saved_.resize(std::size_t(std::max(0, getgroups(int(saved_.size()), saved_.data()))));
        dropped_ = setgroups(groups.size(), groups.data()) == 0 && setegid(Gid) == 0 && seteuid(Uid) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (dropped_) {
            (void)!seteuid(0);
            (void)!setegid(0);
            (void)!setgroups(saved_.size(), saved_.data());
        }
    }
    // Whether the permission checks are an ordinary user's now.
    bool Ordinary() const { return dropped_ || geteuid() != 0; }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

private:
    bool dropped_ = false;
    std::vector<gid_t> saved_;
};

} // namespace tedittest
