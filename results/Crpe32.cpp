#include "results/Crpe32.h"

#include "common/CommonMod.h"
#include "ui/Error.h"

#include <QFileInfo>
#include <QLibrary>

#include <optional>

namespace Crpe32 {

namespace {

    // Bound afresh when the program folder changes, as it does between tests.
    QFunctionPointer bind(const char *name)
    {
        static std::optional<QLibrary> library;
        const QString path = CommonMod::AppDir() + libraryFileName();
        if (!library || library->fileName() != path || !library->isLoaded()) {
            library.emplace(path);
            if (!QFileInfo::exists(path))
                throw ui::Error(ui::err::NoSuchFile,
                    QStringLiteral("ファイルが見つかりません: %1").arg(libraryFileName()));
            if (!library->load())
                throw ui::Error(ui::err::DllLoadFailed,
                    QStringLiteral("ライブラリ %1 を読み込めません。").arg(libraryFileName()));
        }
        const QFunctionPointer f = library->resolve(name);
        if (!f)
            throw ui::Error(ui::err::NoEntryPoint,
                QStringLiteral("ライブラリ %1 にエントリ ポイント %2 が見つかりません。")
                    .arg(libraryFileName(), QString::fromLatin1(name)));
        return f;
    }

    // A routine that binds on its first call and keeps what it bound for that library.
    template <class R, class... A> std::function<R(A...)> routine(const char *name)
    {
        // The lambda keeps the name pointer, not a copy of the text, so callers must pass a string
        // literal or something that lives as long. A copied std::function carries its own bound
        // address.
        return [name, bound = QFunctionPointer(), boundFrom = QString()](A... args) mutable -> R {
            const QString from = CommonMod::AppDir();
            if (!bound || boundFrom != from) {
                // If bind() throws, neither variable changes and the next call from this folder
                // binds again.
                bound = bind(name);
                boundFrom = from;
            }
            // Nothing checks the cast: the template arguments must match the library function's
            // real signature.
            return reinterpret_cast<R (*)(A...)>(bound)(args...);
        };
    }

} // namespace

QString libraryFileName()
{
    return QStringLiteral("libcrpe32.so");
}

Routines libraryRoutines()
{
    // Entries are matched to the fields of Routines by position. PEDiscardSavedData and
    // PEClosePrintJob have the same type, so swapping them would still compile.
    return Routines {
        routine<int16_t>("PEOpenEngine"),
        routine<int16_t, const char *>("PEOpenPrintJob"),
        routine<int16_t, int16_t, int16_t, PETableType *>("PEGetNthTableType"),
        routine<int16_t, int16_t, int32_t *>("PEHasSavedData"),
        routine<int16_t, int16_t>("PEDiscardSavedData"),
        routine<int16_t, int16_t, int16_t, PETableLocation *>("PEGetNthTableLocation"),
        routine<int16_t, int16_t, int16_t, const PETableLocation *>("PESetNthTableLocation"),
        routine<int16_t, int16_t, const char *, int32_t, int32_t, int32_t, int32_t, uint32_t,
            uintptr_t>("PEOutputToWindow"),
        routine<int16_t, int16_t, int16_t>("PEStartPrintJob"),
        routine<int16_t, int16_t>("PEClosePrintJob"),
        routine<void>("PECloseEngine"),
    };
}

Routines &routines()
{
    static Routines r = libraryRoutines();
    return r;
}

void setRoutines(Routines r)
{
    routines() = std::move(r);
}

} // namespace Crpe32
