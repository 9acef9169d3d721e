/*
 * Makes the process die at a chosen write to the disk by registering a SQLite file system in front
 * of the default one. Each file that SQLite opens through it is paired with a file of the real
 * system, and calls are forwarded to that. Writes, truncations, syncs and deletions first go
 * through countWrite, which raises SIGKILL when the armed count runs out. The counter is shared by
 * all open files. A connection picks its file system when it is opened, so install has to come
 * before that.
 */
#include "playtest/kill_switch.hpp"

#include "playtest/script.hpp"

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>

namespace kb::playtest::killSwitch {
namespace {

// A file system for SQLite that passes everything to the real one, and counts on the way the calls
// that change what is on the disk.

sqlite3_vfs* real = nullptr;
// Zero means not armed. Armed with 3, two counted calls go through and the third kills the process
// before it is forwarded.
int writesLeft = 0;

// SQLite allocates this and passes it about as a sqlite3_file*, so base must stay the first member
// for the casts to hold. The real file is a separate allocation that open makes and close frees.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

void countWrite() {
    if (writesLeft > 0 && --writesLeft == 0) now();
}

int close(sqlite3_file* file) {
    const int status = realOf(file)->pMethods ? realOf(file)->pMethods->xClose(realOf(file)) : SQLITE_OK;
    // Freed whatever xClose returned, since SQLite does not close a file twice. The File around it
    // is SQLite's own memory.
    std::free(realOf(file));
    return status;
}
int read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return realOf(file)->pMethods->xRead(realOf(file), data, amount, offset);
}
int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    countWrite();
    return realOf(file)->pMethods->xWrite(realOf(file), data, amount, offset);
}
int truncate(sqlite3_file* file, sqlite3_int64 size) {
    countWrite();
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int sync(sqlite3_file* file, int flags) {
    // Counting syncs lets a kill fall after data was written but before it was flushed.
    countWrite();
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) { return realOf(file)->pMethods->xFileSize(realOf(file), size); }
int lock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xLock(realOf(file), level); }
int unlock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xUnlock(realOf(file), level); }
int checkReservedLock(sqlite3_file* file, int* out) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}
int fileControl(sqlite3_file* file, int operation, void* argument) {
    return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
}
int sectorSize(sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); }
int deviceCharacteristics(sqlite3_file* file) { return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file)); }
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, mapped);
}
int shmLock(sqlite3_file* file, int offset, int count, int flags) {
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
}
void shmBarrier(sqlite3_file* file) { realOf(file)->pMethods->xShmBarrier(realOf(file)); }
int shmUnmap(sqlite3_file* file, int deleting) { return realOf(file)->pMethods->xShmUnmap(realOf(file), deleting); }
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pages);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) {
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, pages);
}

// Versions 2 and 3 of the methods: shared memory, and mapped pages.
constexpr sqlite3_io_methods kMethods{.iVersion = 3,
                                      .xClose = close,
                                      .xRead = read,
                                      .xWrite = write,
                                      .xTruncate = truncate,
                                      .xSync = sync,
                                      .xFileSize = fileSize,
                                      .xLock = lock,
                                      .xUnlock = unlock,
                                      .xCheckReservedLock = checkReservedLock,
                                      .xFileControl = fileControl,
                                      .xSectorSize = sectorSize,
                                      .xDeviceCharacteristics = deviceCharacteristics,
                                      .xShmMap = shmMap,
                                      .xShmLock = shmLock,
                                      .xShmBarrier = shmBarrier,
                                      .xShmUnmap = shmUnmap,
                                      .xFetch = fetch,
                                      .xUnfetch = unfetch};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<File*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // file is open.
    counted->base.pMethods = nullptr;
    // The real file system states how many bytes its own file needs. They are zeroed so that
    // pMethods tells, after a failed xOpen, whether there is anything to close.
    counted->real = static_cast<sqlite3_file*>(std::calloc(1, static_cast<std::size_t>(real->szOsFile)));
    if (!counted->real) return SQLITE_NOMEM;
    const int status = real->xOpen(real, name, counted->real, flags, outFlags);
    if (status != SQLITE_OK) {
        if (counted->real->pMethods) counted->real->pMethods->xClose(counted->real);
        std::free(counted->real);
        return status;
    }
    counted->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int remove(sqlite3_vfs*, const char* name, int syncFolder) {
    // In SQLite's default journal mode the deletion of the journal is what commits a transaction,
    // so a kill here leaves that transaction to be rolled back.
    countWrite();
    return real->xDelete(real, name, syncFolder);
}

// SQLite keeps a pointer to this after registration, so it has to live as long as the process.
sqlite3_vfs counting{};

} // namespace

void install() {
    // A second run would find the counting system as the default and make it forward to itself
    // without end.
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    if (!real) throw Failure("SQLite has no file system");
    counting = *real;
    // SQLite allocates this many bytes for a file before it calls xOpen, so it must be the size of
    // File.
    counting.szOsFile = sizeof(File);
    counting.zName = "counting";
    counting.pAppData = nullptr;
    counting.xOpen = open;
    counting.xDelete = remove;
    // Every call that this one does not count goes to the real file system, which is given itself.
    counting.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
        return real->xAccess(real, name, flags, out);
    };
    counting.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return real->xFullPathname(real, name, size, out);
    };
    counting.xDlOpen = [](sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); };
    counting.xDlError = [](sqlite3_vfs*, int size, char* out) { real->xDlError(real, size, out); };
    counting.xDlSym = [](sqlite3_vfs*, void* library, const char* name) { return real->xDlSym(real, library, name); };
    counting.xDlClose = [](sqlite3_vfs*, void* library) { real->xDlClose(real, library); };
    counting.xRandomness = [](sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); };
    counting.xSleep = [](sqlite3_vfs*, int microseconds) { return real->xSleep(real, microseconds); };
    counting.xCurrentTime = [](sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); };
    counting.xGetLastError = [](sqlite3_vfs*, int size, char* out) { return real->xGetLastError(real, size, out); };
    counting.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); };
    counting.xSetSystemCall = nullptr;
    counting.xGetSystemCall = nullptr;
    counting.xNextSystemCall = nullptr;
    // The 1 makes it the default, which connections that name no file system use.
    if (sqlite3_vfs_register(&counting, 1) != SQLITE_OK) throw Failure("can't count the writes of the saved game");
}

// Replaces what was left of an earlier count; zero disarms.
void armAtWrite(int count) { writesLeft = count; }

void now() {
    // SIGKILL can't be caught, so no destructor, exit handler or buffer flush runs.
    std::raise(SIGKILL);
    std::abort(); // never reached
}

} // namespace kb::playtest::killSwitch
