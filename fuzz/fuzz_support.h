#pragma once

// What every fuzz target shares: a property that must hold on every input
// (a broken one ends the run like a crash, with the input kept), and the
// Qt application object that some parts of the console need.

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vepe::fuzz {

[[noreturn]] inline void broken(const char *property, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

#define VEPE_FUZZ_CHECK(condition)                                                                                  \
    do {                                                                                                            \
        if (!(condition))                                                                                           \
            ::vepe::fuzz::broken(#condition, __FILE__, __LINE__);                                                   \
    } while (false)

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// One application object for the whole run, made on first use.
template <typename Application = QCoreApplication>
Application &application()
{
    static int argc = 1;
    static char name[] = "vepe-fuzz";
    static char *argv[] = {name, nullptr};
    static Application *app = new Application(argc, argv);
    return *app;
}

} // namespace vepe::fuzz
