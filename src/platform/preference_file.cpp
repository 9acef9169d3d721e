/*
 * Keeps the key-value pairs in one SQLite table and guards them with a second database file that
 * is replaced whole. Opening runs in a fixed order: refuse read-only files, load and check,
 * recover from the copy if need be, prepare for writing, renew the copy. The stages share the
 * connection in database_, which recovery closes and opens again. Later writes go through two
 * statements prepared once, inside one transaction per call. A successful write only marks the
 * copy as stale, and the destructor renews it.
 */
#include "platform/preference_file.hpp"

#include "engine/core/log.hpp"
#include "platform/startup_error.hpp"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

namespace kb::platform {
namespace {

namespace fs = std::filesystem;

// SQLite forms these names itself by adding the suffix to the database's path, so they must match
// its own exactly.
constexpr const char* kJournalSuffix = "-wal";
constexpr const char* kSharedMemorySuffix = "-shm";

// The text is fetched before its length, so that the byte count is that of the UTF-8 form. Using
// the count keeps text with a zero byte in it whole.
std::string textAt(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : "";
}

// The value column is declared without a type, so SQLite keeps the type that was bound: 1.0f comes
// back as a float and not as the integer 1, and getFloat still finds it.
PreferenceValue valueAt(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int(row, column);
    case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row, column));
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN(); // SQLite stores NaN as NULL
    default: return textAt(row, column);
    }
}

void bindValue(sqlite3_stmt* statement, int index, std::int32_t value) { sqlite3_bind_int(statement, index, value); }

void bindValue(sqlite3_stmt* statement, int index, float value) { sqlite3_bind_double(statement, index, value); }

// SQLITE_STATIC means that SQLite does not copy the text: `value` must stay alive and unchanged
// until the statement has run.
void bindValue(sqlite3_stmt* statement, int index, const std::string& value) {
    sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

// The reset readies the statement for its next key, whether or not this run succeeded.
bool runOnce(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

/// Tells trouble with the disk from trouble with the file's contents, which alone calls for recovery.
bool isDiskTrouble(int code) {
    // Other codes, such as SQLITE_CORRUPT or SQLITE_NOTADB, count as damage to the contents.
    return code == SQLITE_CANTOPEN || code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_READONLY ||
           code == SQLITE_PERM || code == SQLITE_BUSY;
}

} // namespace

void PreferenceFile::Close::operator()(sqlite3* database) const { sqlite3_close_v2(database); }

void PreferenceFile::Close::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceFile::PreferenceFile(const std::string& folder, PreferenceMap& values)
    : path_(folder + "/" + kName), copyPath_(folder + "/" + kCopyName) {
    refuseReadOnlyFiles();
    const Contents contents = load(values);
    // To SQLite a file cut down to nothing is a new database; the copy shows that it was not.
    if (contents == Contents::Damaged || (contents == Contents::Empty && fs::exists(copyPath_))) recover(values);
    // Loading or recovery is over by now, so the copy is not renewed from a file that failed its
    // check.
    prepareForWriting();
    refreshCopy();
}

PreferenceFile::~PreferenceFile() {
    // Saves during play leave the copy alone; it is renewed here once, and only if one of them
    // succeeded.
    if (copyIsStale_) refreshCopy();
}

// SQLite would open such a file for reading only, and then report a failure to write as an I/O error.
void PreferenceFile::refuseReadOnlyFiles() const {
    for (const std::string& file : {path_, path_ + kJournalSuffix, path_ + kSharedMemorySuffix}) {
        if (access(file.c_str(), F_OK) == 0 && access(file.c_str(), W_OK) != 0)
            throw StartupError(fmt::format("cannot save the game: {} is read-only", file));
    }
}

// Starts from an empty map each time, since recovery calls it again. Disk trouble throws; damage
// is returned, for the caller to recover from.
PreferenceFile::Contents PreferenceFile::load(PreferenceMap& values) {
    values.clear();
    sqlite3* opened = nullptr;
    const int status = sqlite3_open(path_.c_str(), &opened);
    // SQLite can hand back a connection even when opening fails, and that too must be closed, so
    // ownership is taken before the status is looked at.
    database_.reset(opened);
    // Reads the connection's latest error, so it has to follow the failed call with no other
    // SQLite call between.
    const auto failure = [&] {
        if (isDiskTrouble(sqlite3_errcode(opened)))
            throw StartupError(fmt::format("cannot open {}: {}", path_, sqlite3_errmsg(opened)));
        // Rows read before the damage showed are dropped, so half a saved game is not taken for a
        // whole one.
        values.clear();
        return Contents::Damaged;
    };
    if (status != SQLITE_OK) return failure();

    // Until the file is known to be good, closing it must not fold the journal into it.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!execute("PRAGMA locking_mode = EXCLUSIVE") || !passesIntegrityCheck()) return failure();

    const Statement tables = prepare("SELECT name FROM sqlite_schema");
    // No row at all means that the database has no tables, as when it is new or zero bytes long.
    if (tables && sqlite3_step(tables.get()) == SQLITE_DONE) return Contents::Empty;

    const Statement rows = prepare("SELECT key, value FROM preferences");
    if (!rows) return failure();
    int step = SQLITE_OK;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW)
        values.emplace(textAt(rows.get(), 0), valueAt(rows.get(), 1));
    // The loop also ends on an error, and only SQLITE_DONE proves that the last row was reached.
    return step == SQLITE_DONE ? Contents::Good : failure();
}

bool PreferenceFile::passesIntegrityCheck() {
    const Statement check = prepare("PRAGMA integrity_check(1)");
    // A sound database gives the single row "ok"; otherwise the row describes the first problem
    // found.
    return check && sqlite3_step(check.get()) == SQLITE_ROW && textAt(check.get(), 0) == "ok";
}

void PreferenceFile::recover(PreferenceMap& values) {
    setAside();
    std::error_code error;
    if (fs::exists(copyPath_) && !fs::copy_file(copyPath_, path_, error))
        throw StartupError(fmt::format("cannot restore {}: {}", path_, error.message()));
    if (load(values) != Contents::Damaged) return;

    setAside(); // the copy was damaged too
    load(values);
    lost_ = true;
}

void PreferenceFile::setAside() {
    // The connection must be closed before its files are renamed. The journal is still there
    // afterwards, because load() turned off the checkpoint on closing.
    database_.reset();
    std::string target;
    // Takes the first free number: with damaged-1 present, the file becomes damaged-2, and earlier
    // ones are kept.
    for (int number = 1; target.empty() || fs::exists(target); ++number)
        target = fmt::format("{}.damaged-{}", path_, number);

    std::error_code error;
    fs::rename(path_, target, error);
    if (error) throw StartupError(fmt::format("cannot set the damaged {} aside: {}", path_, error.message()));
    // Left behind, the journal would lie where SQLite looks for that of the restored copy. An
    // error is ignored, as there may be no journal.
    fs::rename(path_ + kJournalSuffix, target + kJournalSuffix, error);
    Log::warn("The saved game was damaged, and has been set aside as {}", target);
}

void PreferenceFile::prepareForWriting() {
    // The contents are known to be good now, so closing may fold the journal in again.
    sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID")) {
        // These can be prepared only once the table exists.
        store_ = prepare("INSERT OR REPLACE INTO preferences VALUES (?, ?)");
        erase_ = prepare("DELETE FROM preferences WHERE key = ?");
    }
    if (!store_ || !erase_ || sqlite3_db_readonly(database_.get(), "main") == 1)
        throw StartupError(fmt::format("cannot write {}", path_));
}

void PreferenceFile::refreshCopy() {
    const std::string draft = copyPath_ + ".new";
    std::error_code error;
    // VACUUM INTO refuses a target that already has contents, such as a draft left by an
    // interrupted run.
    fs::remove(draft, error);

    const Statement copy = prepare("VACUUM INTO ?");
    if (copy) bindValue(copy.get(), 1, draft);
    if (copy && runOnce(copy.get())) {
        // The rename swaps in a finished draft, so until then the previous copy stays whole.
        fs::rename(draft, copyPath_, error);
    } else {
        Log::warn("Cannot copy the saved game: {}", sqlite3_errmsg(database_.get()));
        fs::remove(draft, error);
    }
}

bool PreferenceFile::write(const std::set<std::string>& keys, const PreferenceMap& values) {
    bool written = execute("BEGIN");
    // After the first failure the remaining keys are skipped, and the transaction is rolled back.
    for (const std::string& key : keys) written = written && writeKey(key, values);
    if (written && execute("COMMIT")) {
        copyIsStale_ = true;
        return true;
    }
    // The message is read before the rollback, which would replace it.
    Log::error("Cannot save the game: {}", sqlite3_errmsg(database_.get()));
    execute("ROLLBACK");
    return false;
}

bool PreferenceFile::writeKey(const std::string& key, const PreferenceMap& values) {
    const auto entry = values.find(key);
    // A changed key that is absent from the map was deleted, so its row goes too.
    if (entry == values.end()) {
        bindValue(erase_.get(), 1, key);
        return runOnce(erase_.get());
    }
    bindValue(store_.get(), 1, key);
    std::visit([&](const auto& value) { bindValue(store_.get(), 2, value); }, entry->second);
    return runOnce(store_.get());
}

bool PreferenceFile::execute(const char* sql) {
    return sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

PreferenceFile::Statement PreferenceFile::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr);
    return Statement(statement);
}

} // namespace kb::platform
