#include "tools/encipher-script/FileBytes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

bool readFileBytes(const std::string &path, std::string &bytes)
{
    bytes.clear();
    std::FILE *in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    char block[8192];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0)
        bytes.append(block, got);
    bool ok = !std::ferror(in);
    int error = errno;
    std::fclose(in);
    errno = error;
    return ok;
}

bool writeFileBytes(const std::string &path, const std::string &bytes)
{
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    int error = errno;
    // A full disk may show only when the buffer goes out.
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // Only a plain file is ours to remove: OUTPUT may name a device.
    struct stat status;
    if (!ok && ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        std::remove(path.c_str());
    errno = error;
    return ok;
}
