#pragma once
// The report engine's C interface: the routines the program binds by name at run time and the two
// records it exchanges with them. Integers are little-endian as the host lays them out; texts are
// NUL-terminated UTF-8. Job and table numbers and results are 16-bit.
#include <stdint.h>

#if defined(CRPE32_BUILD)
#define CRPE32_EXPORT __attribute__((visibility("default")))
#else
#define CRPE32_EXPORT
#endif

#pragma pack(push, 1)

// Filled by the engine; only the size is the caller's.
struct PETableType
{
    uint16_t StructSize; // 324
    char DLLName[64];
    char DescriptiveName[256];
    uint16_t DBType;
};

// The location is valid only with a NUL within its 256 bytes.
struct PETableLocation
{
    uint16_t StructSize; // 258
    char Location[256];
};

#pragma pack(pop)

static_assert(sizeof(PETableType) == 324, "PETableType is a 324-byte record");
static_assert(sizeof(PETableLocation) == 258, "PETableLocation is a 258-byte record");

enum
{
    PE_SIZEOF_TABLE_TYPE = 324,
    PE_SIZEOF_TABLE_LOCATION = 258,
    // The only kind of table the engine serves: a stored query or table of a results file.
    PE_DT_SQLITE = 1
};

#ifdef __cplusplus
extern "C" {
#endif

// 0: the engine cannot serve jobs (no running application to show previews in).
CRPE32_EXPORT int16_t PEOpenEngine(void);
// Drops every job; preview windows stay open.
CRPE32_EXPORT void PECloseEngine(void);
// The job number, 0 when the report does not open or the engine is closed.
CRPE32_EXPORT int16_t PEOpenPrintJob(const char *reportFilePath);
// The preview of a job started before stays open.
CRPE32_EXPORT int16_t PEClosePrintJob(int16_t printJob);
CRPE32_EXPORT int16_t PEGetNthTableType(
    int16_t printJob, int16_t tableN, struct PETableType *tableType);
// Sets *hasSavedData to 1 or 0 and returns 1; leaves it alone and returns 0 for a job that is not
// open.
CRPE32_EXPORT int16_t PEHasSavedData(int16_t printJob, int32_t *hasSavedData);
// The job then reads its rows from its tables' locations.
CRPE32_EXPORT int16_t PEDiscardSavedData(int16_t printJob);
CRPE32_EXPORT int16_t PEGetNthTableLocation(
    int16_t printJob, int16_t tableN, struct PETableLocation *location);
CRPE32_EXPORT int16_t PESetNthTableLocation(
    int16_t printJob, int16_t tableN, const struct PETableLocation *location);
// Chooses a top-level preview window, placed in pixels, as the job's output. The parent must be 0.
CRPE32_EXPORT int16_t PEOutputToWindow(int16_t printJob, const char *title, int32_t left,
    int32_t top, int32_t width, int32_t height, uint32_t style, uintptr_t parentWindow);
// Reads the rows and opens the preview; 1 when it is open.
CRPE32_EXPORT int16_t PEStartPrintJob(int16_t printJob, int16_t waitUntilDone);

#ifdef __cplusplus
}
#endif
