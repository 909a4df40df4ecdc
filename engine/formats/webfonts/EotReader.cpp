#include "engine/formats/webfonts/EotReader.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// libeot is a C library whose headers declare no C linkage.
extern "C" {
#include <libeot/libeot.h>
}

#include "engine/formats/webfonts/WebFontLimits.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRAXEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAXEL_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef BRAXEL_ADDRESS_SANITIZER
#define BRAXEL_ADDRESS_SANITIZER 0
#endif

namespace eot {

namespace {

constexpr size_t kFixedHeader = 82;  // through the Reserved4 field, before the names
constexpr unsigned kSecondsAllowed = 20;

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool writeAll(int fd, const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// The child's side: unpacks with libeot and writes the length and the font
// to the pipe. libeot does not survive every damaged file (a forged header
// can make it write past its buffers), so it never runs in the editor's own
// process: a crash, a hang or a runaway allocation ends only the child.
[[noreturn]] void unpackInChild(const uint8_t* data, size_t size, int out)
{
    // The deadline holds even where the editor ignores or blocks the alarm.
    signal(SIGALRM, SIG_DFL);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(kSecondsAllowed);
#if !BRAXEL_ADDRESS_SANITIZER  // the sanitizer reserves far more address space than this
    const rlimit memory{rlim_t(1) << 30, rlim_t(1) << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    EOTMetadata metadata{};
    uint8_t* font = nullptr;
    unsigned fontSize = 0;
    const EOTError result = EOT2ttf_buffer(data, unsigned(size), &metadata, &font, &fontSize);
    const bool ok = (result == EOT_SUCCESS || result >= EOT_WARN) && font && fontSize > 0 &&
                    fontSize <= webfonts::kMaxSfntSize;
    const uint64_t length = ok ? fontSize : 0;
    const bool written = writeAll(out, &length, sizeof length) && (!ok || writeAll(out, font, fontSize));
    _exit(written && ok ? 0 : 1);
}

// Reads up to `size` bytes, retrying after a signal; fewer only at the end
// of the pipe or on an error.
size_t readFully(int fd, void* data, size_t size)
{
    auto* p = static_cast<uint8_t*>(data);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, p + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    return got;
}

std::vector<uint8_t> unpack(const uint8_t* data, size_t size)
{
    // Close-on-exec: a program another thread starts meanwhile must not
    // hold the write end, or a child that dies would never end the read.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw ot::Exception(ot::error::kMalformed);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw ot::Exception(ot::error::kMalformed);
    }
    if (child == 0) {
        close(pipeEnds[0]);
        unpackInChild(data, size, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    uint64_t length = 0;
    std::vector<uint8_t> out;
    bool ok = readFully(pipeEnds[0], &length, sizeof length) == sizeof length && length > 0 &&
              length <= webfonts::kMaxSfntSize;
    if (ok) {
        try {
            out.resize(size_t(length));
            ok = readFully(pipeEnds[0], out.data(), out.size()) == out.size();
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // Closing the read end first ends a child still writing (broken pipe).
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ot::Exception(ot::error::kMalformed);
    return out;
}

}  // namespace

bool isEot(const uint8_t* data, size_t size)
{
    return size >= kFixedHeader && data[34] == 0x4C && data[35] == 0x50;
}

std::vector<uint8_t> decode(const uint8_t* data, size_t size)
{
    if (!isEot(data, size))
        throw ot::Exception(ot::error::kBadMagic);
    const uint32_t eotSize = le32(data);
    const uint32_t fontDataSize = le32(data + 4);
    if (eotSize > size || fontDataSize > size - kFixedHeader || size > UINT32_MAX)
        throw ot::Exception(ot::error::kMalformed);
    return unpack(data, size);
}

}  // namespace eot
