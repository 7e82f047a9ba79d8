/*
 * Stores worlds, players, NPCs and chunks, at once or through the worker. Each request takes its
 * path together with a rising sequence number, is counted in pending, and ends in WriteFile, which
 * lets no older request replace a newer state of the same file. A rename moves the folder and
 * leaves an entry by which writes still queued for the old folder find the new one. Chunk writes
 * that fail stay in kept until a retry succeeds or their folder is dropped. Where several locks
 * are held together, folderLock is taken first.
 */
#include "world/storage/CStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <future>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/jobs/Jobs.h"
#include "engine/platform/Application.h"
#include "framework/debug/CDebug.h"
#include "framework/threading/CThreadController.h"
#include "world/CConfigDebug.h"
#include "world/CWorld.h"
#include "world/storage/CChunkFile.h"

namespace fs = std::filesystem;
using TolvarEngine::CDebug;

namespace
{
bool EndsWith(std::string_view pText, std::string_view pEnd)
{
    // The length test must come first: with a shorter text the unsigned subtraction would wrap
    // round and substr would throw.
    return pText.size() >= pEnd.size() && pText.substr(pText.size() - pEnd.size()) == pEnd;
}

// Keeps the closing slash: "/s/A/world" gives "/s/A/". World folders are held in the same form, so
// the two can be compared directly. A path without a slash gives an empty folder, which SaveChunk
// takes as no world being set.
std::string FolderOf(const std::string& pPath)
{
    const std::size_t slash = pPath.find_last_of('/');
    return slash == std::string::npos ? std::string() : pPath.substr(0, slash + 1);
}

std::string NameOf(const std::string& pPath)
{
    const std::size_t slash = pPath.find_last_of('/');
    return slash == std::string::npos ? pPath : pPath.substr(slash + 1);
}

// Needed wherever the folder's own name is wanted, since the last part of a path that ends in a
// slash is empty.
std::string WithoutSlash(const std::string& pFolder)
{
    return EndsWith(pFolder, "/") ? pFolder.substr(0, pFolder.size() - 1) : pFolder;
}

// A file whose length cannot be read counts as empty.
bool NonEmptyFile(const fs::path& pPath)
{
    const std::optional<std::uintmax_t> length = engine::files::FileLength(pPath);
    return length && *length > 0;
}

// "chunk_" x "," y "," z: three decimal integers; anything else is no chunk name.
std::optional<CPosition3> ParseChunkName(const std::string& pName)
{
    // Searching from position 0 backwards tests the start of the name only.
    if (pName.rfind("chunk_", 0) != 0) return std::nullopt;
    std::int32_t values[3];
    const char* p = pName.data() + 6;
    const char* end = pName.data() + pName.size();
    for (int i = 0; i < 3; ++i)
    {
        // A leading minus is taken, a plus or a space is not, and a number too large for 32 bits
        // is an error. "chunk_-10,20,0" gives (-10, 20, 0), while "chunk_1,2,3_tmp" is refused at
        // the end for its remaining text.
        auto [next, ec] = std::from_chars(p, end, values[i]);
        if (ec != std::errc() || next == p) return std::nullopt;
        p = next;
        if (i < 2)
        {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    if (p != end) return std::nullopt;
    return CPosition3(values[0], values[1], values[2]);
}
} // namespace

CStorage::CStorage(TolvarEngine::CThreadController* pThreadManager)
    : CStorage(pThreadManager, engine::Application::persistentDataPath())
{
}

CStorage::CStorage(TolvarEngine::CThreadController* pThreadManager, std::string pPersistentDataPath)
    : threadManager(pThreadManager), dataPath(std::move(pPersistentDataPath))
{
}

CStorage::~CStorage()
{
    // Writes of a batch that was never ended are already counted in pending; unless they are
    // written here, the loop below would wait for them forever.
    if (!batchWrites.empty())
    {
        std::vector<SaveArgs> writes = std::move(batchWrites);
        batchWrites.clear();
        WriteBatch(writes);
    }
    // Queued tasks point at this storage. A joined worker has run its whole queue, so this never waits
    // on a task that cannot run.
    while (pending.load() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The last chance for chunk files that failed: whatever still does not write is lost, and says so.
    if (RetryKeptChunkWrites() == 0) return;
    // A retry has just run for the held files, so each entry left here is a chunk state that
    // exists in memory only.
    std::lock_guard lock(keptLock);
    for (const auto& [path, write] : kept)
        engine::log::Error("CStorage: Zmeny chunku " + path + " se nepodarilo zapsat, jsou ztraceny", "CStorage");
}

// ---- names ----

bool CStorage::IsValidWorldName(std::string_view pName)
{
    return engine::files::IsSafeName(pName);
}

// Every world and map path is built after this check, so a name that fails it never becomes part
// of a path.
void CStorage::RequireValidName(const std::string& pName)
{
    if (!IsValidWorldName(pName))
    {
        const std::string message = "CStorage: Neplatny nazev sveta: '" + pName + "'";
        engine::log::Error(message, "CStorage");
        throw CStorageError(message);
    }
}

// The folder must end in a slash, since the names are simply appended. The "_tmp" ending has a
// meaning of its own: WriteFile sees it and moves the finished file over the one without it.
CStorage::SNames CStorage::MakeNames(const std::string& pFolder, bool pIsSave)
{
    SNames n;
    n.folder = pFolder;
    n.world = pFolder + "world";
    n.player = pFolder + "player";
    n.npc = pFolder + "NPC";
    n.worldTmp = pFolder + "world_tmp";
    n.playerTmp = pFolder + "player_tmp";
    n.npcTmp = pFolder + "NPC_tmp";
    n.isSave = pIsSave;
    return n;
}

void CStorage::SetWorldName(const std::string& pWorldName, bool pIsSave)
{
    // An invalid name throws here, before the names of the current world are touched.
    const std::string folder = pIsSave ? GetWorldFolderName(pWorldName) : GetMapFolderName(pWorldName);
    // Chunk files that failed when a world was left go out before any world's files are read again.
    RetryKeptChunkWrites();
    {
        // The names change as one set under the lock, so a request sees either the old world or
        // the new one and no mixture.
        std::lock_guard lock(namesLock);
        names = MakeNames(folder, pIsSave);
    }
    RemoveStaleTemporaries(folder);
}

void CStorage::RemoveStaleTemporaries(const std::string& pFolder)
{
    // A write cut short by a kill leaves its hidden temporary; those of this process may still be in use.
    const std::string own = ".vmtmp" + std::to_string(::getpid()) + "_";
    std::error_code ec;
    std::vector<fs::path> stale;
    // Files are gathered first and removed afterwards, because removing entries during the walk
    // leaves it open what the iterator still sees. A folder that does not exist sets ec and ends
    // the loop at once.
    for (fs::directory_iterator it(pFolder, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        // The underscore that closes the own mark keeps process numbers apart: for process 41 the
        // mark is ".vmtmp41_", which is not found in a file marked ".vmtmp412_".
        if (name.size() > 1 && name[0] == '.' && name.find(".vmtmp") != std::string::npos &&
            name.find(own) == std::string::npos)
            stale.push_back(it->path());
    }
    for (const fs::path& file : stale)
        fs::remove(file, ec);
}

// Each getter copies the string while holding the lock, since a rename on the worker can replace
// all the names at any moment; a returned reference would outlive the lock.
#define VM_STORAGE_NAME(getter, member)                                                                           \
    std::string CStorage::getter() const                                                                           \
    {                                                                                                              \
        std::lock_guard lock(namesLock);                                                                           \
        return names.member;                                                                                       \
    }
VM_STORAGE_NAME(actualWorldFolderName, folder)
VM_STORAGE_NAME(actualWorldFileName, world)
VM_STORAGE_NAME(actualPlayerFileName, player)
VM_STORAGE_NAME(actualNpcFileName, npc)
VM_STORAGE_NAME(tempWorldFileName, worldTmp)
VM_STORAGE_NAME(tempPlayerFileName, playerTmp)
VM_STORAGE_NAME(tempNpcFileName, npcTmp)
#undef VM_STORAGE_NAME

std::string CStorage::saveFolderName() const
{
    // An empty data path stands for the platform's own folder, asked for at each call.
    const std::string base = dataPath.empty() ? engine::Application::persistentDataPath() : dataPath;
    return (fs::path(base) / SAVES_FOLDER).string();
}

std::string CStorage::mapFolderName() const
{
    if (!mapFolderOverride.empty()) return mapFolderOverride;
    const std::string base = dataPath.empty() ? engine::Application::persistentDataPath() : dataPath;
    return (fs::path(base) / MAPS_FOLDER).string();
}

// "/maps//" becomes "/maps", while a lone "/" stays. An empty string brings the built-in folder
// back, because mapFolderName tests for it.
void CStorage::SetMapFolderName(std::string pFolder)
{
    // Held like the built-in one, without a closing slash: map paths and the listing's must agree.
    while (pFolder.size() > 1 && pFolder.back() == '/') pFolder.pop_back();
    mapFolderOverride = std::move(pFolder);
}

std::string CStorage::savePOIFolderName()
{
    return engine::Application::dataPath() + "/Resources/POIData/";
}

std::string CStorage::GetWorldFolderName(const std::string& pName) const
{
    RequireValidName(pName);
    // The closing slash belongs to the result: file names are appended to it, and FolderOf returns
    // the same form.
    return saveFolderName() + "/" + pName + "/";
}

std::string CStorage::GetMapFolderName(const std::string& pName) const
{
    RequireValidName(pName);
    return mapFolderName() + "/" + pName + "/";
}

bool CStorage::WorldExistOnDisk(const std::string& pName, bool pIsSave) const
{
    // Tested here because the folder getters throw for an invalid name, while this question should
    // simply be answered with no.
    if (!IsValidWorldName(pName)) return false;
    return engine::files::IsFolder(pIsSave ? GetWorldFolderName(pName) : GetMapFolderName(pName));
}

// A chunk at (10, -20, 0) is "chunk_10,-20,0". ParseChunkName reads this form back and the column
// listing builds its pattern from it, so all three must change together.
std::string CStorage::GetChunkFileName(const CPosition3& pChunkLocation)
{
    return "chunk_" + std::to_string(pChunkLocation.x) + "," + std::to_string(pChunkLocation.y) + "," +
           std::to_string(pChunkLocation.z);
}

std::string CStorage::GetChunkFullFileName(const CPosition3& pChunkLocation) const
{
    return actualWorldFolderName() + GetChunkFileName(pChunkLocation);
}

std::string CStorage::GetNewSaveFile(const std::string& pOldFile) const
{
    return actualWorldFolderName() + NameOf(pOldFile);
}

void CStorage::CreateWorldFolder(const std::string& pWorldName, bool pIsSave)
{
    // For a save the folder comes from the current names and pWorldName is not looked at, so
    // SetWorldName has to run first.
    const std::string folder = pIsSave ? actualWorldFolderName() : GetMapFolderName(pWorldName);
    // Held chunks of an earlier world in this folder must go before the new world is made; a later
    // retry would otherwise write them into it.
    if (!folder.empty()) DropKeptWrites(folder, "novy svet");
    if (folder.empty() || !engine::files::CreateFolder(folder))
        JsonSerializableBase::Fail("CStorage: Slozku sveta nelze vytvorit: " + folder);
}

void CStorage::CheckMapFolder()
{
    engine::files::CreateFolder(mapFolderName());
}

// ---- listing and deleting ----

bool CStorage::CheckSaveValidity(const std::string& pDirectory) const
{
    // All the files are tested before answering, so one warning names everything that is missing.
    // The marker "ok" only has to exist, as it is written empty; the three records need at least
    // one byte.
    std::string message = "Save " + pDirectory + " - missing files: ";
    bool valid = true;
    if (!engine::files::Exists(pDirectory + "/ok"))
    {
        message += "ok ";
        valid = false;
    }
    if (!NonEmptyFile(pDirectory + "/player"))
    {
        message += "player ";
        valid = false;
    }
    if (!NonEmptyFile(pDirectory + "/world"))
    {
        message += "world ";
        valid = false;
    }
    if (!NonEmptyFile(pDirectory + "/NPC"))
    {
        message += "npc ";
        valid = false;
    }
    if (valid) return true;
    message += ", chunks: " + std::to_string(engine::files::ListFiles(pDirectory, "chunk_*").size());
    engine::log::Warning(message, "CStorage");
    return false;
}

// The kind becomes a subfolder, so a save and a map of the same name are kept apart.
void CStorage::Quarantine(const std::string& pFolder, const std::string& pKind)
{
    const fs::path source(WithoutSlash(pFolder));
    KeepAside(source, fs::path(pKind) / source.filename());
}

// Answers the place the file or folder was moved to, or an empty path when it could not be moved
// and is still where it was. Callers tell the two cases apart by that.
fs::path CStorage::KeepAside(const fs::path& pSource, const fs::path& pPlace)
{
    const fs::path wanted = fs::path(dataPath) / DAMAGED_FOLDER / pPlace;
    const fs::path folder = wanted.parent_path();
    std::string error;
    // The cause of a folder that cannot be made; the move below would only say its target is missing.
    if (!engine::files::CreateFolder(folder, &error))
    {
        engine::log::Error("CStorage: Poskozeny soubor " + pSource.string() + " nelze odlozit: " + error, "CStorage");
        return {};
    }
    // An earlier damaged copy of the same name stays; this one takes the next free name.
    fs::path target = wanted;
    // With "A" taken the next names tried are "A_1", "A_2" and so on.
    for (int i = 1; engine::files::Exists(target); ++i)
        target = folder / (wanted.filename().string() + "_" + std::to_string(i));
    // Writers hold this lock shared, so taking it alone waits until no write is under way and
    // keeps new ones out during the move.
    std::unique_lock lock(folderLock);
    if (!engine::files::Move(pSource, target, &error))
    {
        engine::log::Error("CStorage: Poskozeny soubor " + pSource.string() + " nelze presunout: " + error,
                           "CStorage");
        return {};
    }
    engine::log::Warning("CStorage: Poskozeny soubor " + pSource.string() + " presunut do " + target.string(),
                         "CStorage");
    return target;
}

bool CStorage::KeepDamagedChunk(const CWorld& pWorld, const CPosition3& pCorner)
{
    const bool isSave = !pWorld.EditorLoadMap;
    const std::string name = GetChunkFileName(pCorner);
    const std::string path = isSave ? GetChunkFullFileName(pCorner) : GetMapFolderName(pWorld.worldName) + name;
    // False means that nothing was moved: either there is no such file, or KeepAside failed and
    // logged why.
    if (!engine::files::IsFile(path)) return false;
    const std::string world = NameOf(WithoutSlash(FolderOf(path)));
    return !KeepAside(path, fs::path(isSave ? SAVES_FOLDER : MAPS_FOLDER) / world / name).empty();
}

bool CStorage::IsListable(const fs::path& pFolder) const
{
    const std::string name = pFolder.filename().string();
    if (!IsValidWorldName(name))
    {
        engine::log::Warning("CStorage: Slozka '" + name + "' nema platny nazev sveta, preskakuje se", "CStorage");
        return false;
    }
    std::error_code ec;
    if (fs::is_symlink(pFolder, ec))
    {
        // Opening and deleting work on the link's own place; a link that leads elsewhere is not a world here.
        const fs::path target = fs::weakly_canonical(pFolder, ec);
        // Both sides are resolved before they are compared: a link to a neighbouring folder shares
        // the parent and is listed, a link to any other place is not. A path that cannot be
        // resolved is refused too.
        const fs::path parent = fs::weakly_canonical(pFolder.parent_path(), ec);
        if (ec || target.parent_path() != parent)
        {
            engine::log::Warning("CStorage: Slozka '" + name + "' odkazuje mimo slozku ulozenych her, preskakuje se",
                                 "CStorage");
            return false;
        }
    }
    return true;
}

// Listing has an effect on disk: folders that fail their check are moved to the damaged folder
// unless writes are pending. Saves are gathered first, because a map is left out when a save of
// the same name is already listed.
std::vector<CStorage::SFileInfo> CStorage::GetSavedWorlds()
{
    std::vector<SFileInfo> result;
    const std::string saves = saveFolderName();
    for (const fs::path& folder : engine::files::ListFolders(saves))
    {
        if (!IsListable(folder)) continue;
        const std::string name = folder.filename().string();
        if (!CheckSaveValidity(folder.string()))
        {
            // A world whose first records or marker are still queued is not damaged, only young: the current
            // one, or one the player has just left for another.
            if (pendingWrites() > 0) continue;
            Quarantine(folder.string(), SAVES_FOLDER);
            continue;
        }
        // When the time of the world file cannot be read, the save is still listed, with a default
        // time.
        result.push_back({name, engine::files::LastWriteTime(folder / "world").value_or(engine::DateTime()), true});
    }
    const std::string maps = mapFolderName();
    for (const fs::path& folder : engine::files::ListFolders(maps))
    {
        if (!IsListable(folder)) continue;
        const std::string name = folder.filename().string();
        if (!engine::files::Exists(folder / "ok"))
        {
            if (pendingWrites() > 0) continue;
            Quarantine(folder.string(), MAPS_FOLDER);
            continue;
        }
        bool taken = false;
        for (const SFileInfo& info : result)
            taken = taken || info.name == name;
        if (taken) continue;
        const std::optional<engine::DateTime> written = engine::files::LastWriteTime(folder / "world");
        if (!written)
        {
            engine::log::Warning("CStorage: Mapa je pozkozena: " + (folder / "world").string() + " nelze precist",
                                 "CStorage");
            continue;
        }
        result.push_back({name, *written, false});
    }
    return result;
}

// Unlike GetSavedWorlds this neither asks for the "ok" marker nor moves anything; each folder that
// passes IsListable is named.
std::vector<std::string> CStorage::GetSavedMaps() const
{
    std::vector<std::string> names;
    for (const fs::path& folder : engine::files::ListFolders(mapFolderName()))
        if (IsListable(folder)) names.push_back(folder.filename().string());
    return names;
}

std::vector<std::string> CStorage::GetSavedPOI() const
{
    std::vector<std::string> names;
    const std::string folder = savePOIFolderName();
    for (const char* pattern : {"*.txt", "*.bytes"})
        for (const fs::path& file : engine::files::ListFiles(folder, pattern))
            names.push_back(file.stem().string());
    return names;
}

bool CStorage::DeleteSave(const std::string& pWorldName, bool pIsSave)
{
    if (!IsValidWorldName(pWorldName))
    {
        engine::log::Error("CStorage: Neplatny nazev sveta: '" + pWorldName + "', nic se nemaze", "CStorage");
        return false;
    }
    const std::string folder = WithoutSlash(pIsSave ? GetWorldFolderName(pWorldName) : GetMapFolderName(pWorldName));
    std::error_code ec;
    {
        std::unique_lock lock(folderLock);
        // remove_all does not treat a missing path as an error, so that case is made one here and
        // the caller gets false.
        if (!engine::files::IsFolder(folder))
            ec = std::make_error_code(std::errc::no_such_file_or_directory);
        else
            fs::remove_all(folder, ec);
    }
    if (ec)
    {
        engine::log::Error("CStorage: Cannot remove " + pWorldName + " (" + ec.message() + ")", "CStorage");
        return false;
    }
    // Reached only after the folder is gone; when the removal fails the held chunks stay. The
    // slash is put back because the held paths are compared in the form FolderOf returns.
    DropKeptWrites(folder + "/", "svet smazan");
    CDebug::Log("Removed " + pWorldName);
    return true;
}

void CStorage::DeleteAllSaves()
{
    for (const fs::path& folder : engine::files::ListFolders(saveFolderName()))
    {
        engine::files::DeleteFolder(folder);
        DropKeptWrites(folder.string() + "/", "svet smazan");
        CDebug::Log("Removed " + folder.string());
    }
}

void CStorage::DeleteAllMaps()
{
    for (const fs::path& folder : engine::files::ListFolders(mapFolderName()))
    {
        engine::files::DeleteFolder(folder);
        DropKeptWrites(folder.string() + "/", "mapa smazana");
        CDebug::Log("Removed " + folder.string());
    }
}

// ---- saving ----

std::pair<std::string, std::uint64_t> CStorage::Target(const std::function<std::string(const SNames&)>& pPath) const
{
    // Path and number are taken under one lock. RunRename switches the names and notes the last
    // number given out under the same lock, so a number tells which folder its path was made for.
    // The callback runs with the lock held and must not call a getter that takes it again.
    std::lock_guard lock(namesLock);
    return {pPath(names), nextSequence++};
}

// The path is used as it stands, so only the number is drawn under the lock. It is drawn at the
// request and not at the write, which is what gives queued writes their order.
void CStorage::SaveSerializableData(const std::string& pSaveFile, std::shared_ptr<const JsonSerializableBase> pRecord,
                                    bool pAsync)
{
    std::uint64_t sequence = 0;
    {
        std::lock_guard lock(namesLock);
        sequence = nextSequence++;
    }
    Enqueue(SaveArgs{std::move(pRecord), pSaveFile, this, sequence, {}}, pAsync);
}

void CStorage::Enqueue(SaveArgs pArgs, bool pAsync)
{
    // Such a request ends without a report and without calling onWritten; SaveChunk therefore
    // answers read-only mode itself before it gets here.
    if (pArgs.fileName.empty() || !pArgs.data || readOnly()) return;
    // Counted before the worker can see the task; otherwise its report could lower the count
    // first.
    ++pending;
    // Only the main thread hands work over. Any other caller, the worker included, writes in
    // place.
    if (pAsync && threadManager && threadManager->inMainThread())
    {
        try
        {
            threadManager->InvokeAsync([this, args = std::move(pArgs)] { RunSave(args); });
        }
        catch (...)
        {
            --pending; // no worker
            throw;
        }
        return;
    }
    RunSave(pArgs);
}

std::string CStorage::Redirected(const std::string& pPath, std::uint64_t pSequence) const
{
    std::lock_guard lock(namesLock);
    const std::string folder = FolderOf(pPath);
    // Say a rename asked with number 10 switched the names when 14 was the last number given out.
    // Writes 11 to 14 took the old path while it was waiting, and they are sent to the new folder.
    // Number 9 came before the request and 15 after the switch, when the old folder name may
    // belong to another world, so both keep their path.
    for (const SRename& rename : renames)
        if (folder == rename.oldFolder && pSequence > rename.requestSequence && pSequence <= rename.switchSequence)
            return rename.newFolder + NameOf(pPath);
    return pPath;
}

// Ends each counted request, whether it succeeded or not. The table of held chunks is brought up
// to date before the chunk is told, so whoever acts on the answer finds the table current.
void CStorage::Report(const SaveArgs& pArgs, bool pSuccess)
{
    if (pArgs.keepOnFailure)
    {
        // Held by the file the write went to: one queued before a rename lands in the renamed folder.
        const std::string path = Redirected(pArgs.fileName, pArgs.sequence);
        if (pSuccess)
            ForgetKeptWrite(path, pArgs.sequence);
        else
            KeepFailedWrite(pArgs, path);
    }
    if (pArgs.onWritten)
    {
        if (threadManager)
            threadManager->InvokeMain([done = pArgs.onWritten, pSuccess] { done(pSuccess); });
        else
            pArgs.onWritten(pSuccess);
    }
    --pending; // last: the storage may go once nothing is pending
}

void CStorage::WriteFile(const SaveArgs& pArgs, int* pReplaced)
{
    // Shared, so that different files can be written side by side, while a rename, a deletion or a
    // move to the damaged folder waits until all of them are done.
    std::shared_lock folder(folderLock);
    // Queued before the worker moved the folder but written after: the file goes to the new folder.
    const std::string path = Redirected(pArgs.fileName, pArgs.sequence);
    const bool temporary = EndsWith(path, "_tmp");
    // Four characters are the length of "_tmp". Files are tracked by their final name, so
    // "world_tmp" and "world" share one state and a save by either way takes its place in the same
    // order.
    const std::string finalPath = temporary ? path.substr(0, path.size() - 4) : path;
    SFileState* state = nullptr;
    {
        std::unique_lock lock(filesLock);
        // A rename erases entries of this table, but only while it holds folderLock alone, so the
        // pointer stays good for as long as this call holds its share.
        state = &files[finalPath]; // stays where it is while the map grows
        // The number is compared only after the wait, because the write just finished may be the
        // newer one. With 8 on disk a queued 5 returns without writing, and its caller counts that
        // as success. An equal number is let through, so a held write can be tried again under its
        // own number.
        fileFinished.wait(lock, [state] { return !state->busy; });
        // A newer state of the same file was already written (a save at once overtook a queued one).
        if (pArgs.sequence < state->lastWritten) return;
        state->busy = true;
    }
    bool written = false;
    // Frees the file on every way out, an exception included; if busy stayed set, the next writer
    // of this file would wait forever. The number moves forward only after a successful write, so
    // a failed one does not shut out the state that should replace it.
    struct Release
    {
        CStorage& storage;
        SFileState& state;
        std::uint64_t sequence;
        // A reference, so that the destructor sees the value at the end of the call and not the
        // false it starts with.
        const bool& written;
        ~Release()
        {
            {
                std::lock_guard lock(storage.filesLock);
                if (written) state.lastWritten = sequence;
                state.busy = false;
            }
            storage.fileFinished.notify_all();
        }
    } release{*this, *state, pArgs.sequence, written};
#ifdef O_PATH
    // Held, the replaced file is not freed by the rename but when this descriptor closes: freeing its
    // blocks can wait on the disk (online discard), and a batch leaves that to the worker.
    if (pReplaced) *pReplaced = ::open(finalPath.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
#endif
    try
    {
        // With a "_tmp" path the record is first written out in full beside the final file and
        // then takes its place in one step; with any other path it is written directly to its
        // final name.
        pArgs.data->Save(path);
        std::string error;
        // On failure the "_tmp" stays, the final file keeps its previous content and the next save tries again.
        if (temporary && !engine::files::AtomicReplace(path, finalPath, &error))
            throw CStorageError("CStorage: Soubor " + finalPath + " nelze nahradit: " + error);
    }
    catch (const std::exception& e)
    {
        // The worker's error report may have no listener; a lost save must show in the log.
        engine::log::Error(std::string("CStorage: Ulozeni ") + path + " selhalo: " + e.what(), "CStorage");
        throw;
    }
    written = true;
}

void CStorage::RunSave(const SaveArgs& pArgs)
{
    bool success = false;
    // The destructor reports on both ways out: after a throw success is still false, the report
    // goes out, and the exception travels on to the caller or the worker.
    struct Done
    {
        CStorage& storage;
        const SaveArgs& args;
        bool& success;
        ~Done() { storage.Report(args, success); }
    } done{*this, pArgs, success};
    WriteFile(pArgs);
    success = true;
}

namespace
{
// The folder's own lock takes its creations and renames one at a time; past a few lanes the rest wait.
constexpr std::size_t C_BATCH_WRITE_LANES = 4;
// Replaced files held open go to the worker in groups, so that a large batch never holds many descriptors.
constexpr std::size_t C_HELD_FILES_GROUP = 64;
} // namespace

// Closing is handed to the worker where there is one, since freeing a replaced file can be slow.
// The task gets a copy of the list, so that if queuing throws the descriptors are still here to be
// closed in place.
void CStorage::CloseLater(std::vector<int> pFiles)
{
    if (pFiles.empty()) return;
    if (threadManager && threadManager->asyncThread())
    {
        try
        {
            // Needs nothing of the storage, so it is no pending write either.
            threadManager->AddToAsyncThread([files = pFiles] {
                for (const int file : files)
                    ::close(file);
            });
            return;
        }
        catch (...)
        {
            // No worker after all: closed here.
        }
    }
    for (const int file : pFiles)
        ::close(file);
}

// Writes a whole batch before it returns, sharing the files among a few lanes. A failed write does
// not stop the others; its flag stays 0. The reports follow at the end on the calling thread, in
// the order of the batch.
void CStorage::WriteBatch(std::vector<SaveArgs>& pWrites)
{
    const std::size_t count = pWrites.size();
    // One byte per write: lanes set theirs side by side.
    std::vector<std::uint8_t> written(count, 0);
    std::atomic<std::size_t> next{0};
    std::mutex heldLock;
    std::vector<int> held;
    const auto writeNext = [&] {
        // The counter gives each index to exactly one lane: with 10 writes the calls get 0 to 9,
        // and a lane that draws 10 or more stops.
        for (std::size_t i; (i = next.fetch_add(1)) < count;)
        {
            // Stays -1 when no descriptor was opened, for instance because the file did not exist
            // before; there is then nothing to close.
            int replaced = -1;
            try
            {
                WriteFile(pWrites[i], &replaced);
                written[i] = 1;
            }
            catch (...)
            {
                // Logged by the write; the chunk hears of it below.
            }
            if (replaced < 0) continue;
            std::vector<int> group;
            {
                std::lock_guard lock(heldLock);
                held.push_back(replaced);
                // The full group is taken out under the lock and closed outside it, so other lanes
                // are not held up by the closing.
                if (held.size() >= C_HELD_FILES_GROUP) group.swap(held);
            }
            CloseLater(std::move(group));
        }
    };
    // A single write gains nothing from lanes, and from inside a job no further jobs are started;
    // both cases are written by the call below.
    if (count > 1 && !engine::jobs::IsInsideJob())
    {
        try
        {
            // Three writes get three lanes, fifty get four.
            const int lanes = static_cast<int>(std::min(count, C_BATCH_WRITE_LANES));
            engine::jobs::ScheduleParallelFor(lanes, 1, [&writeNext](int) { writeNext(); }).Complete();
        }
        catch (...)
        {
            // The pool did not take the work: what no lane took is written below.
        }
    }
    // After a normal run the counter has already passed the end and this returns at once. Without
    // lanes it writes the whole batch on this thread.
    writeNext();
    CloseLater(std::move(held));
    for (std::size_t i = 0; i < count; ++i)
        Report(pWrites[i], written[i] != 0);
}

// Batches nest, and only the outermost end writes. The depth and the list are used without a lock,
// so beginning, adding and ending belong on one thread.
void CStorage::BeginChunkBatch()
{
    ++batchDepth;
}

void CStorage::EndChunkBatch() noexcept
{
    // Testing for 0 first keeps an end without a beginning from pushing the count below zero. At
    // depth 2 the first end only counts down and the second one writes.
    if (batchDepth == 0 || --batchDepth > 0) return;
    std::vector<SaveArgs> writes = std::move(batchWrites);
    // A vector that was moved from is valid but its content is not specified, so it is emptied
    // explicitly before the next batch uses it.
    batchWrites.clear();
    WriteBatch(writes);
}

void CStorage::SaveGame(bool pAsync, bool pUseTempFiles)
{
    // Without the callback the world counts as a save; only an editor that answers true sends the
    // records to the map folder.
    const bool isSave = !(sources.editorLoadMap && sources.editorLoadMap());
    SaveWorld(isSave, pAsync, pUseTempFiles);
    SavePlayer(isSave, pAsync, pUseTempFiles);
    SaveNPCs(isSave, pAsync, pUseTempFiles);
}

void CStorage::SaveWorld(bool pIsSave, bool pAsync, bool pUseTempFile)
{
    // A source that is not set, or one that answers null, means there is nothing to save, and the
    // step is skipped. The player and NPC versions below work the same way.
    const CSerializedWorld* record = sources.fillWorld ? sources.fillWorld() : nullptr;
    if (record) SaveWorld(*record, sources.worldName ? sources.worldName() : std::string(), pIsSave, pAsync, pUseTempFile);
}

void CStorage::SavePlayer(bool pIsSave, bool pAsync, bool pUseTempFile)
{
    const CSerializedPlayer* record = sources.fillPlayer ? sources.fillPlayer() : nullptr;
    if (record) SavePlayer(*record, sources.worldName ? sources.worldName() : std::string(), pIsSave, pAsync, pUseTempFile);
}

void CStorage::SaveNPCs(bool pIsSave, bool pAsync, bool pUseTempFile)
{
    const SerializedNPCs* record = sources.fillNpcs ? sources.fillNpcs() : nullptr;
    if (record) SaveNPCs(*record, sources.worldName ? sources.worldName() : std::string(), pIsSave, pAsync, pUseTempFile);
}

namespace
{
template <class T>
void SaveRecord(CStorage& pStorage, const T& pRecord, const std::string& pPath, bool pAsync)
{
    // The copy is what the worker writes; the game refills its own record freely meanwhile.
    pStorage.SaveSerializableData(pPath, std::make_shared<const T>(pRecord), pAsync);
}
} // namespace

void CStorage::SaveWorld(const CSerializedWorld& pRecord, const std::string& pWorldName, bool pIsSave, bool pAsync,
                         bool pUseTempFile)
{
    if (readOnly()) return;
    // Worked out before Target, whose callback runs under namesLock, so that the name check and
    // its logging stay outside the lock. For a map the path depends on the given name alone and
    // pUseTempFile has no effect.
    const std::string mapFolder = pIsSave ? std::string() : GetMapFolderName(pWorldName);
    auto [path, sequence] = Target([&](const SNames& n) {
        return pIsSave ? (pUseTempFile ? n.worldTmp : n.world) : mapFolder + "world";
    });
    // The record is copied at this point, so later changes to the caller's object do not reach a
    // write that is still queued.
    Enqueue(SaveArgs{std::make_shared<const CSerializedWorld>(pRecord), path, this, sequence, {}}, pAsync);
}

void CStorage::SavePlayer(const CSerializedPlayer& pRecord, const std::string& pWorldName, bool pIsSave, bool pAsync,
                          bool pUseTempFile)
{
    if (readOnly()) return;
    const std::string mapFolder = pIsSave ? std::string() : GetMapFolderName(pWorldName);
    auto [path, sequence] = Target([&](const SNames& n) {
        return pIsSave ? (pUseTempFile ? n.playerTmp : n.player) : mapFolder + "player";
    });
    Enqueue(SaveArgs{std::make_shared<const CSerializedPlayer>(pRecord), path, this, sequence, {}}, pAsync);
}

void CStorage::SaveNPCs(const SerializedNPCs& pRecord, const std::string& pWorldName, bool pIsSave, bool pAsync,
                        bool pUseTempFile)
{
    if (readOnly()) return;
    const std::string mapFolder = pIsSave ? std::string() : GetMapFolderName(pWorldName);
    auto [path, sequence] = Target([&](const SNames& n) {
        return pIsSave ? (pUseTempFile ? n.npcTmp : n.npc) : mapFolder + "NPC";
    });
    Enqueue(SaveArgs{std::make_shared<const SerializedNPCs>(pRecord), path, this, sequence, {}}, pAsync);
}

void CStorage::SaveChunk(SChunkWrite pWrite, bool pAsync, std::function<void(bool pSuccess)> pOnWritten)
{
    // Without a record nothing happens and the callback is not called. In the other cases it is:
    // with true in read-only mode, with false when no world folder is set, and otherwise with the
    // result of the write.
    if (!pWrite.record) return;
    if (readOnly())
    {
        // Nothing is written in read-only mode; the chunk must still leave its saving state.
        if (pOnWritten) pOnWritten(true);
        return;
    }
    const std::string mapFolder = pWrite.isSave ? std::string() : GetMapFolderName(pWrite.worldName);
    auto [path, sequence] = Target([&](const SNames& n) { return (pWrite.isSave ? n.folder : mapFolder) + pWrite.fileName; });
    if (FolderOf(path).empty())
    {
        if (pOnWritten) pOnWritten(false); // no world folder yet
        return;
    }
    // The record moves into the file object here, so pWrite.record is empty from this line on.
    auto file = std::make_shared<const CChunkFileWrite>(std::move(pWrite.record), pWrite.binnary,
                                                        pWrite.compressionMethod);
    // The last value asks for the write to be held when it fails. The world, player and NPC saves
    // do not ask for that.
    SaveArgs args{std::move(file), path, this, sequence, std::move(pOnWritten), true};
    // Only writes asked for at once join an open batch; asynchronous ones go to the worker even
    // then. The joined write is counted now and reported by WriteBatch.
    if (!pAsync && batchDepth > 0)
    {
        ++pending;
        batchWrites.push_back(std::move(args));
        return;
    }
    try
    {
        Enqueue(std::move(args), pAsync);
    }
    catch (const std::exception&)
    {
        // Logged, held and the chunk was told: the next save step writes it again, or, once the world is
        // left, the storage does. Leaving the world goes on with the other chunks.
    }
}

// Refuses to mark a world whose records are missing or empty, so the marker stands for three
// records that were on disk when it was written. The folder must end in a slash.
void CStorage::WriteOkMarker(const std::string& pFolder)
{
    // In read-only mode the records are never written, yet the world still counts as made.
    if (!readOnly())
        for (const char* record : {"world", "player", "NPC"})
            if (!NonEmptyFile(pFolder + record))
            {
                const std::string message = "CStorage: Zaznam " + pFolder + record + " chybi, ok se nezapisuje";
                engine::log::Error(message, "CStorage");
                throw CStorageError(message);
            }
    std::string error;
    std::unique_lock lock(folderLock);
    if (!engine::files::WriteAtomic(pFolder + "ok", {}, &error))
    {
        const std::string message = "CStorage: ok nelze zapsat: " + error;
        engine::log::Error(message, "CStorage");
        throw CStorageError(message);
    }
}

void CStorage::OnWorldGenerated(const std::string& pWorldName, bool pIsSave)
{
    if (!pIsSave)
    {
        // A map gets its folder and marker straight away on the calling thread; none of its
        // records are written here.
        const std::string folder = GetMapFolderName(pWorldName);
        engine::files::CreateFolder(folder);
        std::string error;
        if (!engine::files::WriteAtomic(folder + "ok", {}, &error))
            JsonSerializableBase::Fail("CStorage: ok nelze zapsat: " + error);
        return;
    }
    // Asynchronous and without "_tmp" files: the three records go directly to their final names,
    // the ones WriteOkMarker looks for.
    SaveGame(true, false);
    // Behind the three records: a kill before they are all written leaves a world without its marker.
    // Counted as a pending write, so that a listing meanwhile leaves the young world alone.
    // The folder is the one the records went to, taken now: by the time the worker gets here the player may
    // have entered another world. A rename asked meanwhile moves it along, as it does the records.
    auto [okPath, sequence] = Target([](const SNames& n) { return n.folder + "ok"; });
    ++pending;
    auto marker = [this, path = std::move(okPath), sequence] {
        // Lowers the count even when the marker cannot be written and WriteOkMarker throws; a
        // count left behind would keep WaitForWrites and the destructor waiting.
        struct Done
        {
            std::atomic<int>& count;
            ~Done() { --count; }
        } done{pending};
        // The folder is looked up when the task runs, so that a rename finished in the meantime is
        // taken into account.
        WriteOkMarker(FolderOf(Redirected(path, sequence)));
    };
    if (threadManager && threadManager->inMainThread() && threadManager->asyncThread())
        threadManager->AddToAsyncThread(marker);
    else
        marker();
}

void CStorage::SetNewWorldName(const std::string& pWorldName)
{
    RequireValidName(pWorldName);
    // The old folder is noted at the request, because the player may have entered another world by
    // the time the worker gets here.
    RenameWorldArgs args{actualWorldFolderName(), pWorldName, this, 0};
    {
        std::lock_guard lock(namesLock);
        // This number marks the request. Writes numbered after it but before the names switch are
        // the ones Redirected sends to the new folder.
        args.sequence = nextSequence++;
    }
    if (threadManager && threadManager->inMainThread() && threadManager->asyncThread())
    {
        ++pending;
        threadManager->InvokeAsync([this, args] {
            struct Done
            {
                std::atomic<int>& count;
                ~Done() { --count; }
            } done{pending};
            RunRename(args);
        });
    }
    else
        RunRename(args);
}

// Everything that refers to the old folder changes while folderLock is held alone: the folder on
// disk, the numbers of the files written, the held chunks and the current names. No write can run
// between these steps and see only some of them. A failed move throws before any of the tables is
// touched.
void CStorage::RunRename(const RenameWorldArgs& pArgs)
{
    const std::string newFolder = GetWorldFolderName(pArgs.newName);
    if (newFolder == pArgs.oldName) return;
    CDebug::Log("World renaming begin");
    {
        std::unique_lock lock(folderLock);
        std::string error;
        if (!engine::files::Move(WithoutSlash(pArgs.oldName), WithoutSlash(newFolder), &error))
        {
            // The names stay on the old folder, which still holds the world and its marker.
            const std::string message = "CStorage: Svet nelze prejmenovat na " + pArgs.newName + ": " + error;
            engine::log::Error(message, "CStorage");
            throw CStorageError(message);
        }
        {
            // The files moved with their folder, and so does what was written to them: an older write queued
            // before the move and redirected after it must still yield to a newer one written at once.
            // No write is under way while the folder is held alone.
            std::lock_guard files_(filesLock);
            // Entries are taken out first and put in under their new names afterwards, because
            // inserting while walking the table could disturb the walk.
            std::vector<std::pair<std::string, std::uint64_t>> moved;
            for (auto it = files.begin(); it != files.end();)
                if (FolderOf(it->first) == pArgs.oldName)
                {
                    moved.emplace_back(newFolder + NameOf(it->first), it->second.lastWritten);
                    it = files.erase(it);
                }
                else
                    ++it;
            for (const auto& [path, written] : moved)
            {
                std::uint64_t& last = files[path].lastWritten;
                // The new folder name may already have numbers from an earlier world; the higher
                // one stays, so that a file's last number does not go backwards.
                last = std::max(last, written);
            }
        }
        {
            // Chunk files held after a failed write go where their folder went.
            std::lock_guard held(keptLock);
            std::vector<SaveArgs> moved;
            for (auto it = kept.begin(); it != kept.end();)
                if (FolderOf(it->first) == pArgs.oldName)
                {
                    moved.push_back(std::move(it->second));
                    it = kept.erase(it);
                }
                else
                    ++it;
            for (SaveArgs& write : moved)
            {
                write.fileName = newFolder + NameOf(write.fileName);
                SaveArgs& slot = kept[write.fileName];
                // A slot without data was only just made and takes the write. Otherwise the newer
                // of the two held states stays.
                if (!slot.data || slot.sequence < write.sequence) slot = std::move(write);
            }
            // Repeats the size of the table, so that others can see that nothing is held without
            // taking keptLock.
            keptCount = kept.size();
        }
        std::lock_guard names_(namesLock);
        names = MakeNames(newFolder, true);
        // The last number given out so far closes the range of the redirect. Target draws numbers
        // under this same lock, so anything higher was already made with the new names.
        renames.push_back({pArgs.oldName, newFolder, pArgs.sequence, nextSequence - 1});
        renamed = true;
    }
    // The flag is cleared by a task placed at the end of the queue, behind what was waiting there
    // at the switch. That task counts as pending, so WaitForWrites goes round once more for it.
    if (threadManager && threadManager->asyncThread())
    {
        ++pending;
        threadManager->AddToAsyncThread([this] {
            CDebug::Log("World renaming end");
            renamed = false;
            --pending;
        });
    }
    else
        renamed = false;
}

void CStorage::SavePoi(const CSerializedPoi& pData, const std::string& pPoiName)
{
    // The name becomes part of a path, so it has to pass the same check as a world name.
    RequireValidName(pPoiName);
    const std::string folder = savePOIFolderName();
    engine::files::CreateFolder(folder);
    pData.Save(folder + pPoiName + (pData.binnary ? ".bytes" : ".txt"));
}

// ---- loading ----

template <class T> CStorage::SLoaded<T> CStorage::LoadRecord(const std::string& pPath, const char* pFailText)
{
    // The caller can tell three cases apart: no file leaves found false, a file without a usable
    // record gives found with a null record, and otherwise both are set.
    SLoaded<T> loaded;
    if (!engine::files::IsFile(pPath)) return loaded;
    loaded.found = true;
    loaded.record = T::Load(pPath);
    if (!loaded.record) engine::log::Error(pFailText);
    return loaded;
}

CStorage::SLoaded<CSerializedWorld> CStorage::LoadWorld(const std::string& pWorldName, bool pIsSave)
{
    // For a save the current names decide and pWorldName is not used; only maps are found by name.
    // The player and NPC versions do the same.
    const std::string path = pIsSave ? actualWorldFileName() : GetMapFolderName(pWorldName) + "world";
    return LoadRecord<CSerializedWorld>(path, "Can not load world, attempting to restart...");
}

CStorage::SLoaded<CSerializedPlayer> CStorage::LoadPlayer(const std::string& pWorldName, bool pIsSave)
{
    const std::string path = pIsSave ? actualPlayerFileName() : GetMapFolderName(pWorldName) + "player";
    return LoadRecord<CSerializedPlayer>(path, "Can not load player, attempting to restart...");
}

CStorage::SLoaded<SerializedNPCs> CStorage::LoadNPCs(const std::string& pWorldName, bool pIsSave)
{
    const std::string path = pIsSave ? actualNpcFileName() : GetMapFolderName(pWorldName) + "NPC";
    return LoadRecord<SerializedNPCs>(path, "Can not load NPCs, attempting to restart...");
}

std::unique_ptr<CSerializedChunk> CStorage::LoadChunk(const CPosition3& pChunkCorner, const std::string& pWorldName,
                                                      bool pIsSave, bool pBinnary,
                                                      CompressionMethod pCompressionMethod)
{
    // A save is looked up in the current world's folder, whatever pWorldName says. Null means that
    // there is neither a held state nor a file; a file that cannot be read throws.
    const std::string path = pIsSave ? GetChunkFullFileName(pChunkCorner)
                                     : GetMapFolderName(pWorldName) + GetChunkFileName(pChunkCorner);
    // What the player changed last, not the older file that could not be replaced.
    if (std::unique_ptr<CSerializedChunk> held = KeptRecord(path)) return held;
    if (!engine::files::IsFile(path)) return nullptr;
    try
    {
        return CChunkFile::Load(path, pBinnary, pCompressionMethod);
    }
    catch (const CStorageError&)
    {
        // Kept aside before anything can generate the chunk and save over it; the caller still hears
        // of the failure, and its next try finds no file.
        KeepAside(path, fs::path(pIsSave ? SAVES_FOLDER : MAPS_FOLDER) / NameOf(WithoutSlash(FolderOf(path))) /
                            GetChunkFileName(pChunkCorner));
        throw;
    }
}

bool CStorage::LoadChunkFromSave(CWorld& pWorld, const CPosition3& pCorner, ESource pSource, bool pBinnary,
                                 CompressionMethod pCompressionMethod)
{
    std::unique_ptr<CSerializedChunk> record = LoadChunk(pCorner, pWorld.worldName, true, pBinnary, pCompressionMethod);
    // Answers false when the chunk was never stored, and the world is then left as it was. Errors
    // from a damaged file pass through to the caller.
    if (!record) return false;
    pWorld.CreateBlocksFromSave(record.get(), pCorner, pSource);
    return true;
}

std::unique_ptr<CSerializedChunk> CStorage::LoadChunkFromDisk(const CWorld& pWorld, const CPosition3& pCorner,
                                                              bool pBinnary, CompressionMethod pCompressionMethod)
{
    return LoadChunk(pCorner, pWorld.worldName, !pWorld.EditorLoadMap, pBinnary, pCompressionMethod);
}

bool CStorage::IsChunkInDisk(const CPosition3& pChunkCorner) const
{
    return engine::files::IsFile(GetChunkFullFileName(pChunkCorner));
}

void CStorage::LoadVerticalChunks(int pChunkPosX, int pChunkPosZ, const std::vector<GeneratorStatus>& pChunksMap,
                                  const SColumnLoad& pLoad)
{
    // With maxChunkY 7 and a list of 5 states the start is level 4. An empty list gives -1, and
    // the loop does not run.
    const int top = std::min(pLoad.maxChunkY, static_cast<int>(pChunksMap.size()) - 1);
    for (int i = top; i >= 0; --i)
    {
        const GeneratorStatus status = pChunksMap[static_cast<std::size_t>(i)];
        if (status == GeneratorStatus::NotGenerated) continue;
        // The level times the chunk size is the corner's height: level 3 with chunks of 10 lies at
        // y = 30.
        const CPosition3 corner(pChunkPosX, i * pLoad.chunkSize, pChunkPosZ);
        try
        {
            std::unique_ptr<CSerializedChunk> record =
                LoadChunk(corner, pLoad.worldName, pLoad.isSave, pLoad.binnary, pLoad.compressionMethod);
            // A level without a file is passed over: neither callback is called for it.
            if (record && pLoad.apply) pLoad.apply(std::move(record), corner);
        }
        catch (const std::exception&)
        {
            // One bad level does not stop the column: it is handed over to be generated and the
            // loop goes on below it. An exception thrown by apply ends up here as well.
            if (pLoad.generate) pLoad.generate(corner, status);
        }
    }
}

CStorage::SavedChunks CStorage::GetSavedChunksByPattern(const std::string& pWorldName, bool pBinnary,
                                                        CompressionMethod pMethod, const std::string& pPattern)
{
    SavedChunks result;
    // An invalid name gives an empty list instead of an exception.
    if (!IsValidWorldName(pWorldName)) return result;
    const fs::path folder = fs::path(saveFolderName()) / pWorldName;
    for (const fs::path& file : engine::files::ListFiles(folder, pPattern))
    {
        const std::string name = file.filename().string();
        const std::optional<CPosition3> corner = ParseChunkName(name);
        if (!corner)
        {
            engine::log::Warning("CStorage: Soubor " + name + " neni chunk, preskakuje se", "CStorage");
            continue;
        }
        // A file that cannot be decoded is moved aside and left out of the result, and the rest
        // are still loaded.
        try
        {
            result.emplace_back(*corner, CChunkFile::Load(file.string(), pBinnary, pMethod));
        }
        catch (const CStorageError&)
        {
            KeepAside(file, fs::path(SAVES_FOLDER) / pWorldName / name);
        }
    }
    return result;
}

CStorage::SavedChunks CStorage::GetSavedChunks(const std::string& pWorldName, bool pBinnary, CompressionMethod pMethod)
{
    return GetSavedChunksByPattern(pWorldName, pBinnary, pMethod, "chunk_*");
}

CStorage::SavedChunks CStorage::GetSavedChunks(const CPosition2& pColumnCorner, const std::string& pWorldName,
                                               bool pBinnary, CompressionMethod pMethod)
{
    // The column's y takes the place of z in the file name: column (10, -20) gives
    // "chunk_10,*,-20", which matches every height.
    return GetSavedChunksByPattern(pWorldName, pBinnary, pMethod,
                                   "chunk_" + std::to_string(pColumnCorner.x) + ",*," +
                                       std::to_string(pColumnCorner.y));
}

std::unique_ptr<CSerializedPoi> CStorage::LoadPoi(const std::string& pPoiName)
{
    return CSerializedPoi::Load(std::string(savePOIResourcesFolderName) + pPoiName);
}

// ---- worker ----

void CStorage::WaitForWrites()
{
    // Without a worker nothing is queued behind the caller's back, so there is nothing to wait
    // for. The worker itself must not call this: it would wait for a task that stands behind the
    // one it is running.
    if (!threadManager || !threadManager->asyncThread()) return;
    // A write may queue a follow-up behind this marker (a rename's end): wait again until none is left.
    do
    {
        // Shared with the task, so that the promise lives until the worker has finished with it,
        // even when the waiting side wakes first.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        threadManager->AddToAsyncThread([done] { done->set_value(); });
        finished.wait();
    } while (pending.load() > 0);
}

bool CStorage::readOnly()
{
    return CConfigDebug::Get().readOnly;
}

// ---- chunk writes that failed ----

void CStorage::KeepFailedWrite(const SaveArgs& pArgs, const std::string& pPath)
{
    bool first = false;
    {
        std::lock_guard lock(keptLock);
        // The lookup makes an empty slot when the path is new, so missing data means that this is
        // the first failure for the file.
        SaveArgs& slot = kept[pPath];
        first = !slot.data;
        if (!first && slot.sequence >= pArgs.sequence) return; // a newer failed write is held already
        // The entry is held under the redirected path, where the file belongs now. The callback is
        // left empty: Report tells the chunk about this failure, and a later retry does not call
        // it again.
        slot = SaveArgs{pArgs.data, pPath, this, pArgs.sequence, {}, true};
        keptCount = kept.size();
    }
    // Only the first failure of a file is announced, and after the lock is released; repeated ones
    // merely replace the held state.
    if (first)
        engine::log::Error("CStorage: Chunk " + pPath +
                               " se nepodarilo zapsat; zmeny zustavaji v pameti a zapisou se, az to pujde",
                           "CStorage");
}

void CStorage::ForgetKeptWrite(const std::string& pPath, std::uint64_t pSequence)
{
    // Each successful chunk write comes through here, and in the usual case with nothing held this
    // saves taking the lock.
    if (keptCount.load() == 0) return;
    {
        std::lock_guard lock(keptLock);
        auto found = kept.find(pPath);
        // A write only clears what is not newer than itself: with 12 held, a finished 9 leaves it
        // in place, while 12 or 15 removes it.
        if (found == kept.end() || found->second.sequence > pSequence) return;
        kept.erase(found);
        keptCount = kept.size();
    }
    engine::log::Info("CStorage: Chunk " + pPath + " je po predchozim selhani zapsan", "CStorage");
}

// Matches entries whose folder equals pFolder exactly, so it must be given with its closing slash.
// What is dropped here is lost for good, hence the error in the log.
void CStorage::DropKeptWrites(const std::string& pFolder, const char* pWhy)
{
    if (keptCount.load() == 0) return;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(keptLock);
        dropped = std::erase_if(kept, [&pFolder](const auto& pEntry) { return FolderOf(pEntry.first) == pFolder; });
        keptCount = kept.size();
    }
    if (dropped > 0)
        engine::log::Error("CStorage: " + std::to_string(dropped) + " neulozenych chunku ve slozce " + pFolder +
                               " se zahazuje (" + pWhy + ")",
                           "CStorage");
}

std::unique_ptr<CSerializedChunk> CStorage::KeptRecord(const std::string& pPath) const
{
    if (keptCount.load() == 0) return nullptr;
    std::lock_guard lock(keptLock);
    auto found = kept.find(pPath);
    if (found == kept.end()) return nullptr;
    // The held data is only known as a general record, and the cast gives null for anything other
    // than a chunk file.
    const auto* file = dynamic_cast<const CChunkFileWrite*>(found->second.data.get());
    if (!file || !file->record()) return nullptr;
    // A copy, so that the caller can change it freely while the held state still waits to be
    // written unchanged.
    return std::make_unique<CSerializedChunk>(*file->record());
}

std::size_t CStorage::keptChunkWrites() const
{
    return keptCount.load();
}

// Tries each held file once and answers how many are still held afterwards, 0 meaning that
// everything is on disk.
std::size_t CStorage::RetryKeptChunkWrites()
{
    if (keptCount.load() == 0) return 0;
    // Read-only writes nothing, held files included; they stay held.
    if (readOnly()) return keptCount.load();
    std::vector<SaveArgs> writes;
    {
        // Copies: an entry stays held until its write succeeds, so a second failure is not announced again.
        std::lock_guard lock(keptLock);
        for (const auto& [path, write] : kept)
            writes.push_back(write);
    }
    // The oldest request goes first, whatever order the table gives.
    std::sort(writes.begin(), writes.end(),
              [](const SaveArgs& pA, const SaveArgs& pB) { return pA.sequence < pB.sequence; });
    for (const SaveArgs& write : writes)
    {
        // A vanished world folder stays vanished: files alone would not make it a world again.
        if (!engine::files::IsFolder(FolderOf(Redirected(write.fileName, write.sequence)))) continue;
        // RunSave ends in Report, which lowers the count, so it has to be raised here just as
        // Enqueue does.
        ++pending;
        try
        {
            // On success the report removes the entry from kept. It takes keptLock to do so, which
            // is why the loop works on copies with the lock released.
            RunSave(write);
        }
        catch (const std::exception&)
        {
            // Logged by the write and still held.
        }
    }
    return keptCount.load();
}
