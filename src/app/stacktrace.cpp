/*
 * Turns the current call stack and the type of the exception in flight into text. backtrace gives
 * raw return addresses and backtrace_symbols gives one symbol line per frame. readableFrame
 * reshapes each line and demangle makes C++ names readable. The symbol array and each demangled
 * name are malloc'd buffers, which unique_ptr releases with std::free.
 */
#include "app/stacktrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace quintora {

namespace {
QString demangle(const char *name)
{
    int status = 0;
    // On success __cxa_demangle returns a malloc'd buffer and sets status to 0. On any failure,
    // such as a plain C name that isn't mangled, the name is returned as given.
    std::unique_ptr<char, void (*)(void *)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && readable ? QString::fromUtf8(readable.get()) : QString::fromUtf8(name);
}

// "module(mangled+0x1f) [0x...]" becomes "module: function+0x1f".
QString readableFrame(const char *symbol)
{
    const QString line = QString::fromUtf8(symbol);
    const int open = line.indexOf(QLatin1Char('('));
    // The ')' is sought only after the '('. A line missing either one is returned unchanged.
    const int close = line.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return line;
    const QString module = line.left(open);
    QString inner = line.mid(open + 1, close - open - 1);
    QString offset;
    // Example: inner "_Z3foov+0x1f" splits at its last '+' into the name "_Z3foov" and the offset
    // "+0x1f".
    const int plus = inner.lastIndexOf(QLatin1Char('+'));
    if (plus >= 0) {
        offset = inner.mid(plus);
        inner = inner.left(plus);
    }
    // A frame with an offset but no name, such as "lib.so(+0x1f)", becomes "lib.so +0x1f".
    if (inner.isEmpty())
        return module + QLatin1Char(' ') + offset;
    return module + QStringLiteral(": ") + demangle(inner.toUtf8().constData()) + offset;
}
} // namespace

QStringList stackFrames(int skip)
{
    // At most 128 frames are captured; a deeper stack loses its outermost frames.
    void *frames[128];
    const int count = backtrace(frames, 128);
    // If backtrace_symbols returns null, each frame falls back to its bare address in hex.
    std::unique_ptr<char *, void (*)(void *)> symbols(backtrace_symbols(frames, count), std::free);
    QStringList out;
    // Leave out this function's own frame as well as the caller's.
    for (int i = skip + 1; i < count; ++i)
        out << (symbols ? readableFrame(symbols.get()[i]) : QStringLiteral("0x%1").arg(quintptr(frames[i]), 0, 16));
    return out;
}

QString currentExceptionTypeName()
{
    // The ABI reports null when no exception is being handled.
    const std::type_info *type = abi::__cxa_current_exception_type();
    return type ? demangle(type->name()) : QString();
}

} // namespace quintora
