#pragma once
// The report engine's routines as the print dialog calls them. Each routine is bound by name in the
// engine library of the program folder when it is first called; a library or routine that cannot
// be bound raises ui::Error (53 missing file, 48 load failure, 453 missing routine) with the
// loader's text, on that call and on every later one.
#include "report/Crpe32Api.h"

#include <QString>

#include <functional>

namespace Crpe32 {

struct Routines
{
    std::function<int16_t()> PEOpenEngine;
    std::function<int16_t(const char *)> PEOpenPrintJob;
    std::function<int16_t(int16_t, int16_t, PETableType *)> PEGetNthTableType;
    std::function<int16_t(int16_t, int32_t *)> PEHasSavedData;
    std::function<int16_t(int16_t)> PEDiscardSavedData;
    std::function<int16_t(int16_t, int16_t, PETableLocation *)> PEGetNthTableLocation;
    std::function<int16_t(int16_t, int16_t, const PETableLocation *)> PESetNthTableLocation;
    std::function<int16_t(
        int16_t, const char *, int32_t, int32_t, int32_t, int32_t, uint32_t, uintptr_t)>
        PEOutputToWindow;
    std::function<int16_t(int16_t, int16_t)> PEStartPrintJob;
    std::function<int16_t(int16_t)> PEClosePrintJob;
    std::function<void()> PECloseEngine;
};

// The routines of the engine library in the program folder, bound on first call.
Routines libraryRoutines();
// The routines the dialog calls: the library's unless a test has put others in their place.
Routines &routines();
void setRoutines(Routines r);

// The library's file name in the program folder.
QString libraryFileName();

} // namespace Crpe32
