/*
 * Checks the SQLite-backed PreferenceStore, from plain round trips to a killed writer, damaged
 * files and failing disks, then PlayerPrefs and the choice of the data folder. Many tests write
 * through one store, end its scope to close it, and read through a second store on the same file,
 * so the values must have come from the disk. Reports are counted with LogCapture, which has to
 * exist before the step that logs. FaultyDisk sits between SQLite and the real file system and
 * keeps its state in statics, so a fault stays on until it is switched off or the object goes
 * away.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "tests/unit/TestSupport.h"

using namespace eng;
using qvtest::LogCapture;
using qvtest::ScratchDir;

namespace {
// Reads in binary so that files can be compared byte for byte. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces the whole content. The length comes from the view, so zero bytes are written like any
// others.
void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

TEST(PreferenceStoreTest, ReopenKeepsValuesAndTheirText) {
  ScratchDir dir;
  const std::string file = dir.File("sub/prefs.db");  // parent folder made on demand
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.inMemory());
    store.SetInt("HINT", 12);
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int,
    // and the minus sign would be applied only afterwards.
    store.SetInt("NEG", -2147483647 - 1);
    store.SetFloat("MUSIC_KEY", 0.1f);
    store.SetString("Language", "Tiếng Việt");
    store.SetString("EMPTY", "");
    store.SetInt("CHANGED", 1);
    store.SetString("CHANGED", "now text");  // a later Set replaces value and type
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("HINT"), 12);
  EXPECT_EQ(store.GetInt("NEG"), -2147483647 - 1);
  EXPECT_EQ(store.GetFloat("MUSIC_KEY"), 0.1f);
  EXPECT_EQ(store.GetString("Language"), "Tiếng Việt");
  EXPECT_TRUE(store.HasKey("EMPTY"));
  // The default differs from the stored value, so an empty string that was saved is told apart
  // from a key that is missing.
  EXPECT_EQ(store.GetString("EMPTY", "dflt"), "");
  EXPECT_EQ(store.GetString("CHANGED"), "now text");
  EXPECT_EQ(store.GetInt("ABSENT", 7), 7);
  EXPECT_EQ(store.GetFloat("ABSENT", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("ABSENT", "x"), "x");

  EXPECT_EQ(store.GetAsText("HINT"), "12");
  EXPECT_EQ(store.GetAsText("NEG"), "-2147483648");
  EXPECT_EQ(store.GetAsText("MUSIC_KEY"), "0.1");
  EXPECT_EQ(store.GetAsText("Language"), "Tiếng Việt");
  EXPECT_EQ(store.GetAsText("ABSENT"), "");
}

TEST(PreferenceStoreTest, FloatTextRoundTrips) {
  ScratchDir dir;
  PreferenceStore store(dir.File("prefs.db"));
  // Chosen for the edges of the format: both zeros, values with no exact binary form, the smallest
  // and largest magnitudes, and 16777217, which is 2^24 + 1 and already rounds to 16777216 as a
  // float.
  const float cases[] = {0.0f,
                         -0.0f,
                         1.0f,
                         0.1f,
                         1.0f / 3.0f,
                         -123.456f,
                         16777217.0f,
                         1e-45f,  // smallest subnormal
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest()};
  for (float v : cases) {
    store.SetFloat("f", v);
    std::string text = store.GetAsText("f");
    float back = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(res.ec, std::errc()) << text;
    EXPECT_EQ(back, v) << text;
    // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
    EXPECT_EQ(store.GetFloat("f"), v);
  }
  // Shortest form, not every digit.
  store.SetFloat("f", 1.0f / 3.0f);
  // Eight digits are enough to tell this float from its neighbours; fewer would read back as
  // another value.
  EXPECT_EQ(store.GetAsText("f"), "0.33333334");
  store.SetFloat("f", std::numeric_limits<float>::max());
  EXPECT_EQ(store.GetAsText("f"), "3.4028235e+38");
}

TEST(PreferenceStoreTest, WrongTypeReadAnswersDefaultAndIsReportedOncePerKey) {
  ScratchDir dir;
  PreferenceStore store(dir.File("prefs.db"));
  store.SetString("HINT", "three");
  store.SetInt("LEVEL", 4);
  store.SetFloat("VOLUME", 0.5f);
  // HINT is read with a wrong type three times, LEVEL and VOLUME once each, and three warnings
  // come out, one per key. The one for HINT names int, the type of the first wrong read, and the
  // later float read adds nothing.
  LogCapture log;
  EXPECT_EQ(store.GetInt("HINT", 2), 2);
  EXPECT_EQ(store.GetInt("HINT", 5), 5);
  EXPECT_EQ(store.GetFloat("HINT", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("LEVEL", "d"), "d");
  EXPECT_EQ(store.GetInt("VOLUME", 9), 9);
  EXPECT_EQ(store.GetInt("LEVEL"), 4);  // the right type still reads
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_EQ(log.Count(LogLevel::Warning, {"\"HINT\"", "string", "int"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, {"\"LEVEL\"", "int", "string"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, {"\"VOLUME\"", "float", "int"}), 1);
}

// The child reports each number through a pipe after both of its writes have returned. The parent
// kills it at an arbitrary moment and then requires every reported pair to be in the file. Writes
// beyond the last report may or may not be there and are not checked.
TEST(PreferenceStoreTest, WritesSurviveTheWriterBeingKilled) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.db");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Forked before any store is open, since an SQLite connection must not be carried across a fork.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Child: write without end, acknowledging each Set once it has returned.
    close(fds[0]);
    Debug::SetQuiet(true);
    PreferenceStore store(file);
    for (int32_t i = 0;; ++i) {
      store.SetInt("k" + std::to_string(i), i * 7);
      // Lengths run from 0 to 49 and start over, so record 50 is an empty string and record 120
      // has 20 characters.
      store.SetString("s" + std::to_string(i), std::string(static_cast<size_t>(i % 50), 'x'));
      // Leaves without running the exit handlers and static destructors that the child inherited
      // from the test program.
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // The parent has to give up its own writing end; otherwise the pipe would never report its end
  // after the child has died, and the loop that drains it would wait forever.
  close(fds[1]);
  // Answers nothing at the end of the pipe. Four bytes are far below the size up to which pipe
  // writes are atomic, so a number does not arrive in halves.
  auto readAck = [&]() -> std::optional<int32_t> {
    int32_t v;
    return read(fds[0], &v, sizeof v) == sizeof v ? std::optional<int32_t>(v) : std::nullopt;
  };
  std::vector<int32_t> acked;
  while (acked.size() < 300)
    if (auto v = readAck())
      acked.push_back(*v);
    else
      break;
  // SIGKILL cannot be caught, so no destructor closes the store and nothing still held in the
  // child's memory gets written.
  kill(pid, SIGKILL);
  // Acknowledgements already in the pipe count too.
  while (auto v = readAck()) acked.push_back(*v);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that ended by itself would have closed or failed on its own terms, and the test would
  // say nothing about being killed.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_GE(acked.size(), 300u);

  LogCapture log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.inMemory());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (size_t n = 0; n < acked.size(); ++n) {
    int32_t i = acked[n];
    // The reports have to be 0, 1, 2 and so on without a gap, which makes the position in the list
    // the record's number.
    ASSERT_EQ(i, static_cast<int32_t>(n));
    ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), i * 7) << i;
    ASSERT_EQ(store.GetString("s" + std::to_string(i), "?"),
              std::string(static_cast<size_t>(i % 50), 'x'));
  }
}

TEST(PreferenceStoreTest, DamagedFilesAreMovedAsideNumberedAndAFreshOneStarted) {
  struct Case {
    const char* name;
    bool damageValidFile;  // else the file is not a database at all
  };
  for (Case c : {Case{"garbage", false}, Case{"overwritten page", true}}) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string file = dir.File("prefs.db");
    if (c.damageValidFile) {
      {
        PreferenceStore store(file);
        // Enough records to push the file past the three blocks of 4096 bytes that the damage
        // below relies on.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), "value value");
        store.Save();
      }
      std::string bytes = ReadFile(file);
      ASSERT_GT(bytes.size(), 3 * 4096u);
      // Overwrites bytes 4096 to 12287 and leaves the start alone, SQLite's 100-byte header
      // included. The file still looks like a database at first sight, and the damage lies further
      // in.
      for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
      WriteFile(file, bytes);
    } else {
      WriteFile(file, "this is not a database, just some text that happens to be here\n");
    }
    // Taken after the damage, because the copy set aside must hold the damaged bytes unchanged.
    const std::string before = ReadFile(file);

    LogCapture log;
    {
      PreferenceStore store(file);
      EXPECT_FALSE(store.inMemory());
      EXPECT_EQ(log.Count(LogLevel::Error, {file, "damaged", ".corrupt-1"}), 1);
      EXPECT_EQ(ReadFile(file + ".corrupt-1"), before);
      // Nothing is salvaged from the damaged file: the new store starts empty.
      EXPECT_FALSE(store.HasKey("key1"));
      store.SetInt("fresh", 1);
    }
    {
      PreferenceStore again(file);
      EXPECT_EQ(again.GetInt("fresh"), 1);
      // Still the one error from before, so the fresh file opens without complaint.
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    // Damaged a second time: the first file set aside stays as it was.
    WriteFile(file, "damaged again");
    // The number goes up to 2 because .corrupt-1 is taken. Reusing the name would destroy the
    // first copy.
    PreferenceStore third(file);
    EXPECT_EQ(log.Count(LogLevel::Error, {".corrupt-2"}), 1);
    EXPECT_EQ(ReadFile(file + ".corrupt-2"), "damaged again");
    EXPECT_EQ(ReadFile(file + ".corrupt-1"), before);
    EXPECT_FALSE(third.inMemory());
  }
}

TEST(PreferenceStoreTest, AnEmptyFileIsReportedAndUsed) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.db");
  // SQLite accepts a file of zero length as a new database, so it can be used in place, but the
  // store still reports it because saved values may have been lost.
  WriteFile(file, "");
  LogCapture log;
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.inMemory());
    store.SetInt("HINT", 4);
  }
  EXPECT_EQ(log.Count(LogLevel::Error, {file, "empty"}), 1);
  PreferenceStore again(file);
  EXPECT_EQ(again.GetInt("HINT"), 4);
  // Counts lines of every level: the second opening adds none, as the file is no longer empty.
  EXPECT_EQ(log.lines.size(), 1u);
}

namespace {

// The default file system with a fault switched on at will: the database file opened read-only
// (as a write-protected file is, which chmod cannot make for root), or every write or every read
// of the database failing as a full disk or a bad device does.
struct FaultyDisk {
  // ReadOnly acts when the file is opened, the other two on each read or write, so they can start
  // while a store is already open.
  enum class Fault { None, ReadOnly, FailWrites, FailReads };
  // These are static because SQLite calls plain functions, which have no object of this type to
  // look at.
  static inline Fault fault = Fault::None;
  static inline int code = SQLITE_OK;  // what a failing call answers
  static inline int syncs = 0;         // flushes to the disk, of any file
  static inline sqlite3_vfs* real = nullptr;
  static inline sqlite3_vfs vfs{};
  static inline sqlite3_io_methods methods{};

  // SQLite sees just the leading sqlite3_file, so base has to stay the first member for the casts
  // to hold. The real file's own data lies directly behind this struct, in the same block of
  // memory.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    // Tells the database itself from its journal and other side files, which are opened through
    // here as well.
    bool mainDb;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    File* file = reinterpret_cast<File*>(f);
    // SQLite provides szOsFile bytes, which the constructor sets to this struct plus what the real
    // file system asks for, so the space behind the struct is there.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // Taking away both the write and the create flag makes the open succeed read-only, as it would
    // for a protected file, instead of failing.
    if (file->mainDb && fault == Fault::ReadOnly)
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = real->xOpen(real, name, file->real, flags, out);
    // SQLite closes a file whose methods are set even when opening it failed. The wrapper
    // therefore mirrors the real file and leaves them null if there is nothing to close.
    file->base.pMethods = file->real->pMethods ? &methods : nullptr;
    if (file->real->pMethods) {
      // Same calls as the real file; only reads and writes are wrapped.
      methods = *file->real->pMethods;
      methods.xClose = [](sqlite3_file* g) { return Real(g)->pMethods->xClose(Real(g)); };
      // Reads fail for the database alone, while the write fault below hits the side files too, as
      // a full disk would.
      methods.xRead = [](sqlite3_file* g, void* buf, int n, sqlite3_int64 at) {
        if (fault == Fault::FailReads && reinterpret_cast<File*>(g)->mainDb) return code;
        return Real(g)->pMethods->xRead(Real(g), buf, n, at);
      };
      methods.xWrite = [](sqlite3_file* g, const void* buf, int n, sqlite3_int64 at) {
        if (fault == Fault::FailWrites) return code;
        return Real(g)->pMethods->xWrite(Real(g), buf, n, at);
      };
      Forward();
    }
    return rc;
  }
  // Every other call goes straight to the real file.
  static void Forward() {
    // These wrappers are needed although they add nothing: a method copied from the real table
    // would be handed the wrapper and take it for its own file structure.
    methods.xTruncate = [](sqlite3_file* g, sqlite3_int64 n) {
      return Real(g)->pMethods->xTruncate(Real(g), n);
    };
    methods.xSync = [](sqlite3_file* g, int f) {
      // Counted before the real call, so a flush that fails counts as well.
      ++syncs;
      return Real(g)->pMethods->xSync(Real(g), f);
    };
    methods.xFileSize = [](sqlite3_file* g, sqlite3_int64* n) {
      return Real(g)->pMethods->xFileSize(Real(g), n);
    };
    methods.xLock = [](sqlite3_file* g, int l) { return Real(g)->pMethods->xLock(Real(g), l); };
    methods.xUnlock = [](sqlite3_file* g, int l) { return Real(g)->pMethods->xUnlock(Real(g), l); };
    methods.xCheckReservedLock = [](sqlite3_file* g, int* r) {
      return Real(g)->pMethods->xCheckReservedLock(Real(g), r);
    };
    methods.xFileControl = [](sqlite3_file* g, int op, void* arg) {
      return Real(g)->pMethods->xFileControl(Real(g), op, arg);
    };
    methods.xSectorSize = [](sqlite3_file* g) { return Real(g)->pMethods->xSectorSize(Real(g)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* g) {
      return Real(g)->pMethods->xDeviceCharacteristics(Real(g));
    };
    methods.xShmMap = [](sqlite3_file* g, int i, int sz, int ext, void volatile** p) {
      return Real(g)->pMethods->xShmMap(Real(g), i, sz, ext, p);
    };
    methods.xShmLock = [](sqlite3_file* g, int off, int n, int flags) {
      return Real(g)->pMethods->xShmLock(Real(g), off, n, flags);
    };
    methods.xShmBarrier = [](sqlite3_file* g) { Real(g)->pMethods->xShmBarrier(Real(g)); };
    methods.xShmUnmap = [](sqlite3_file* g, int del) {
      return Real(g)->pMethods->xShmUnmap(Real(g), del);
    };
    methods.xFetch = [](sqlite3_file* g, sqlite3_int64 at, int n, void** p) {
      return Real(g)->pMethods->xFetch(Real(g), at, n, p);
    };
    methods.xUnfetch = [](sqlite3_file* g, sqlite3_int64 at, void* p) {
      return Real(g)->pMethods->xUnfetch(Real(g), at, p);
    };
  }

  // Installed as the default for the test's lifetime.
  FaultyDisk() {
    // The current default has to be looked up before this one is registered, or the wrapper would
    // find itself and call itself without end.
    real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real functions for everything but opening, such as deleting a file or
    // checking that it exists.
    vfs = *real;
    vfs.zName = "faulty-disk";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.xOpen = Open;
    // The 1 makes it the default, so stores opened from now on pass through it without knowing.
    sqlite3_vfs_register(&vfs, 1);
  }
  ~FaultyDisk() {
    fault = Fault::None;
    sqlite3_vfs_unregister(&vfs);
  }
};

}  // namespace

TEST(PreferenceStoreTest, AFileThatCannotBeWrittenIsKeptAndWrittenOnceItCanBe) {
  using Fault = FaultyDisk::Fault;
  // The code is what the failing call returns to SQLite. The read-only case returns none, so its
  // SQLITE_OK is never used.
  struct Case {
    const char* name;
    Fault fault;
    int code;
    bool atOpen;    // the fault is there at launch, else it starts during play
    bool readable;  // the saved values can be read meanwhile
  } cases[] = {
      {"read-only file", Fault::ReadOnly, SQLITE_OK, true, true},
      {"disk full", Fault::FailWrites, SQLITE_FULL, false, true},
      {"write error", Fault::FailWrites, SQLITE_IOERR_WRITE, false, true},
      {"disk full at launch", Fault::FailWrites, SQLITE_FULL, true, true},
      {"read error at launch", Fault::FailReads, SQLITE_IOERR_READ, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // Characters that mean something in an SQLite address, so the saved copy is read right.
    const std::string file = dir.File("prefs ?#%25.db");
    {
      PreferenceStore store(file);
      store.SetInt("HINT", 5);
      store.SetString("Language", "Thai");
      store.SetInt("gone", 1);
      store.Save();
    }
    const std::string intact = ReadFile(file);
    // Declared before the stores of this pass and so destroyed after them: the wrapper must stay
    // registered until the last file opened through it is closed.
    FaultyDisk disk;
    LogCapture log;
    std::optional<PreferenceStore> store;
    // Faults meant for launch are on before the store opens; for the others it opens normally and
    // meets the fault at its first write, since the line after the opening sets it in either case.
    if (c.atOpen) FaultyDisk::fault = c.fault, FaultyDisk::code = c.code;
    store.emplace(file);
    FaultyDisk::fault = c.fault, FaultyDisk::code = c.code;
    // When the file cannot be read the saved 5 is unknown, and the usual default of 0 is the
    // answer.
    EXPECT_EQ(store->GetInt("HINT"), c.readable ? 5 : 0);
    store->SetInt("HINT", 6);
    store->DeleteKey("gone");
    store->SetInt("LEVEL", 12);
    store->Save();
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(store->GetInt("HINT"), 6);
    EXPECT_EQ(store->GetInt("LEVEL"), 12);
    EXPECT_FALSE(store->HasKey("gone"));
    // Three changes and a Save have all met the fault by now, but the player's log gets a single
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, {file, "kept in memory"}), 1);
    // The file is never set aside or replaced while it cannot be written.
    EXPECT_EQ(ReadFile(file), intact);
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("")))
      EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();

    FaultyDisk::fault = Fault::None;  // space freed, device back, file writable
    // Saving is what tries the file again. The changes made meanwhile, two new values and one
    // deletion, are carried over to it.
    store->Save();
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(log.Count(LogLevel::Info, {"can be written again"}), 1);
    store->SetInt("AFTER", 1);
    store.reset();
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("HINT"), 6);
    EXPECT_EQ(again.GetInt("LEVEL"), 12);
    // In the read error case the store never saw this key. That it survives shows that the changes
    // are applied to the old file and do not replace it with what was in memory.
    EXPECT_EQ(again.GetString("Language"), "Thai");  // untouched keys stay
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("AFTER"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

// Only a scratch store goes without flushing to the disk; the player's flushes when created and
// on every Save. Both read back what was written.
TEST(PreferenceStoreTest, OnlyAScratchStoreSkipsTheDiskFlushes) {
  using D = PreferenceStore::Durability;
  for (D durability : {D::Full, D::Scratch}) {
    SCOPED_TRACE(durability == D::Full ? "full" : "scratch");
    ScratchDir dir;
    FaultyDisk disk;
    // The counter is shared by both passes and FaultyDisk does not reset it.
    FaultyDisk::syncs = 0;
    {
      PreferenceStore store(dir.File("prefs.db"), durability);
      // Taken right after opening, so that flushes made on creation are told apart from those made
      // by Save.
      const int created = FaultyDisk::syncs;
      store.SetInt("HINT", 4);
      store.Save();
      if (durability == D::Full) {
        EXPECT_GT(created, 0);
        EXPECT_GT(FaultyDisk::syncs, created) << "Save flushes";
      }
    }
    // Checked after the store has closed, so a flush on closing would be noticed too. The second
    // store below is opened later because it has the default durability and may flush.
    if (durability == D::Scratch) {
      EXPECT_EQ(FaultyDisk::syncs, 0);
    }
    PreferenceStore again(dir.File("prefs.db"));
    EXPECT_EQ(again.GetInt("HINT"), 4);
  }
}

TEST(PreferenceStoreTest, UnusablePathKeepsValuesInMemoryAndSaysSoOnce) {
  ScratchDir dir;
  WriteFile(dir.File("plain-file"), "x");
  LogCapture log;
  PreferenceStore store(dir.File("plain-file/prefs.db"));  // a file is no folder
  EXPECT_TRUE(store.inMemory());
  store.SetInt("HINT", 3);
  store.SetString("Language", "Thai");
  store.Save();
  EXPECT_EQ(store.GetInt("HINT"), 3);
  EXPECT_EQ(store.GetString("Language"), "Thai");
  // One line in total, although the opening, two writes and a Save all had no file to go to.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, {"plain-file", "memory"}), 1);
}

TEST(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.db");
  // The key with a zero byte needs its length of 10 spelled out, or it would end after "nul". The
  // check for a key "nul" at the end shows that the store does not cut it there either.
  const std::string keys[] = {
      "it's", "say \"hi\"", "x'); DROP TABLE prefs; --",    "' OR '1'='1", "%", "_",
      "?1",   "",           std::string("nul\0inside", 10), "ключ 鍵"};
  {
    PreferenceStore store(file);
    int n = 0;
    // Each value holds its key and position, so two keys treated as the same would show up as a
    // wrong value. The "%" that is deleted and put back is at position 4, hence "%#4".
    for (const auto& k : keys) store.SetString(k, k + "#" + std::to_string(n++));
    store.DeleteKey("%");  // no pattern match: only the key "%" goes
    store.SetString("%", "%#4");
  }
  PreferenceStore store(file);
  int n = 0;
  for (const auto& k : keys) EXPECT_EQ(store.GetString(k), k + "#" + std::to_string(n++)) << k;
  EXPECT_FALSE(store.HasKey("nul"));
  EXPECT_FALSE(store.HasKey("x"));
}

TEST(PreferenceStoreTest, HasKeyDeleteKeyDeleteAll) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.db");
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("a", 1);
    store.SetFloat("b", 2);
    store.SetString("c", "3");
    EXPECT_TRUE(store.HasKey("a") && store.HasKey("b") && store.HasKey("c"));
    store.DeleteKey("a");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(store.HasKey("b"));
  }
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("c"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b") || store.HasKey("c"));
    // The store remains usable after being emptied, and the next opening must find this key
    // without bringing back the old ones.
    store.SetInt("after", 5);
  }
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("b") || store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after"), 5);
}

TEST(PlayerPrefsTest, ReachesTheCurrentWorldsStore) {
  ScratchDir dir;
  // The stores are declared before the worlds that point to them, so they are destroyed later.
  PreferenceStore storeA(dir.File("a.db")), storeB(dir.File("b.db"));
  World a, b;
  a.Singleton<PreferenceStore>() = &storeA;
  b.Singleton<PreferenceStore>() = &storeB;
  {
    World::Scope scope(a);
    PlayerPrefs::SetInt("HINT", 4);
    PlayerPrefs::SetFloat("MUSIC_KEY", 0.25f);
    PlayerPrefs::SetString("Language", "German");
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::HasKey("HINT"));
    EXPECT_EQ(PlayerPrefs::GetFloat("MUSIC_KEY"), 0.25f);
  }
  {
    World::Scope scope(b);
    EXPECT_FALSE(PlayerPrefs::HasKey("HINT"));
    PlayerPrefs::SetInt("HINT", 9);
    // Empties the store of world b alone; the values read back from world a below prove it.
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::GetInt("HINT", 1), 1);
  }
  World::Scope scope(a);
  EXPECT_EQ(PlayerPrefs::GetInt("HINT"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "German");
  PlayerPrefs::DeleteKey("HINT");
  EXPECT_FALSE(storeA.HasKey("HINT"));
}

TEST(PlayerPrefsTest, WithoutStoreAnswersDefaultsAndDropsWrites) {
  World w;
  World::Scope scope(w);
  LogCapture log;
  PlayerPrefs::SetInt("HINT", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("HINT", 2), 2);
  EXPECT_EQ(PlayerPrefs::GetString("Language", "English"), "English");
  EXPECT_FALSE(PlayerPrefs::HasKey("HINT"));
  // At most one rather than exactly one: the warning is given once per process, so an earlier test
  // may already have used it up.
  EXPECT_LE(log.Count(LogLevel::Warning), 1);  // reported once for the run
}

TEST(DataFolderTest, OverrideThenXdgThenHome) {
  ScratchDir dir;
  // Copies the text, because the pointer from getenv may no longer be valid once the variable is
  // changed.
  auto keep = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto oldXdg = keep("XDG_DATA_HOME"), oldHome = keep("HOME");

  setenv("HOME", dir.File("home").c_str(), 1);
  setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
  SetDataFolderOverride(dir.File("given"));
  EXPECT_EQ(DataFolder(), dir.File("given"));
  // An empty override means none, so the choice falls to the environment.
  SetDataFolderOverride("");
  EXPECT_EQ(DataFolder(), dir.File("xdg/quorvel"));
  // A relative path in this variable is passed over, and the folder under HOME is used as if it
  // were not set.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(DataFolder(), dir.File("home/.local/share/quorvel"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder(), dir.File("home/.local/share/quorvel"));
  EXPECT_EQ(PreferenceFile(), dir.File("home/.local/share/quorvel/preferences.db"));
  for (const char* made : {"given", "xdg/quorvel", "home/.local/share/quorvel"})
    EXPECT_TRUE(std::filesystem::is_directory(dir.File(made))) << made;

  // A variable that was not set before is removed again, since setting it to an empty string would
  // not be the same.
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  };
  restore("XDG_DATA_HOME", oldXdg);
  restore("HOME", oldHome);
}
