#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "world/CConfigGame.h"
#include "gamecore/CPosition2.h"
#include "gamecore/CPosition3.h"
#include "world/GeneratorStatus.h"
#include "world/IChunkStorage.h"
#include "world/storage/CSerializedChunk.h"
#include "world/storage/CSerializedPlayer.h"
#include "world/storage/CSerializedPoi.h"
#include "world/storage/CSerializedWorld.h"
#include "world/storage/SerializedNPCs.h"

namespace TolvarEngine
{
class CThreadController;
}

/// Where saved worlds and editor maps live and how their files are written and read. One storage
/// lives for the whole app. Public calls come from the main thread; writes run on the worker in queue
/// order (or at once when asked, side by side in a batch), every file through a temporary that replaces
/// it, so a killed app leaves each file old or new; two writes of one file never overlap, and the newer
/// one asked is what stays.
class CStorage : public IChunkStorage
{
public:
    static constexpr const char* SAVES_FOLDER = "Saves";
    static constexpr const char* MAPS_FOLDER = "Maps";
    /// Damaged saves and files are moved here instead of being deleted or overwritten.
    static constexpr const char* DAMAGED_FOLDER = "Damaged";
    static constexpr const char* savePOIResourcesFolderName = CSerializedPoi::RESOURCE_FOLDER;

    struct SFileInfo
    {
        std::string name;
        engine::DateTime lastModified;
        bool isSave = true;
    };

    /// One queued write: the record (a copy the game no longer touches), its path and its order.
    struct SaveArgs
    {
        std::shared_ptr<const JsonSerializableBase> data;
        std::string fileName;
        CStorage* storage = nullptr;
        std::uint64_t sequence = 0;
        /// Told on the main thread whether the file was written.
        std::function<void(bool pSuccess)> onWritten;
        /// A chunk write: when it fails its record is kept and written again later (the chunk's changes
        /// must outlive a world that is left meanwhile).
        bool keepOnFailure = false;
    };

    struct RenameWorldArgs
    {
        std::string oldName;
        std::string newName;
        CStorage* storage = nullptr;
        std::uint64_t sequence = 0;
    };

    /// What the running game scene gives storage to fill its records at a save request.
    struct SRecordSources
    {
        /// Refills and answers the world's record (the world's save step).
        std::function<const CSerializedWorld*()> fillWorld;
        /// Refills and answers the player's record.
        std::function<const CSerializedPlayer*()> fillPlayer;
        /// Refills and answers the creature record.
        std::function<const SerializedNPCs*()> fillNpcs;
        /// The current world's name.
        std::function<std::string()> worldName;
        /// True while an editor map is open (records then go to the maps folder).
        std::function<bool()> editorLoadMap;
    };

    /// A record read from the world folder: found false when there is no file; found with a null
    /// record when the file is empty (the load has already been logged as failed).
    template <class T> struct SLoaded
    {
        bool found = false;
        std::unique_ptr<T> record;
    };

    using SavedChunks = std::vector<std::pair<CPosition3, std::unique_ptr<CSerializedChunk>>>;

    /// pThreadManager runs the writes (null: every write runs at once); the data folder is taken now.
    explicit CStorage(TolvarEngine::CThreadController* pThreadManager);
    CStorage(TolvarEngine::CThreadController* pThreadManager, std::string pPersistentDataPath);
    ~CStorage() override;
    CStorage(const CStorage&) = delete;
    CStorage& operator=(const CStorage&) = delete;

    // ---- names ----
    /// The one test for world and map names: not empty, no separators, no "." or "..", no control
    /// characters, not too long. Every path made from a name goes through it.
    static bool IsValidWorldName(std::string_view pName);
    /// Sets the current world's folder and file names and removes temporaries that killed runs left
    /// there. Throws CStorageError for a refused name.
    void SetWorldName(const std::string& pWorldName, bool pIsSave);
    std::string actualWorldFolderName() const;
    std::string actualWorldFileName() const;
    std::string actualPlayerFileName() const;
    std::string actualNpcFileName() const;
    std::string tempWorldFileName() const;
    std::string tempPlayerFileName() const;
    std::string tempNpcFileName() const;
    bool worldRenamed() const { return renamed.load(); }

    const std::string& persistentDataPath() const { return dataPath; }
    std::string saveFolderName() const;
    std::string mapFolderName() const;
    /// Replaces the maps folder (empty: the default under the data folder).
    void SetMapFolderName(std::string pFolder);
    static std::string savePOIFolderName();
    /// Saves (maps) folder + "/" + name + "/". Throws CStorageError for a refused name.
    std::string GetWorldFolderName(const std::string& pName) const;
    std::string GetMapFolderName(const std::string& pName) const;
    bool WorldExistOnDisk(const std::string& pName, bool pIsSave) const;
    /// "chunk_" x "," y "," z of the corner.
    static std::string GetChunkFileName(const CPosition3& pChunkLocation);
    std::string GetChunkFullFileName(const CPosition3& pChunkLocation) const;
    /// The current world folder + the file name part of pOldFile.
    std::string GetNewSaveFile(const std::string& pOldFile) const;
    void CreateWorldFolder(const std::string& pWorldName, bool pIsSave);
    void CheckMapFolder();

    // ---- listing and deleting ----
    /// Whether the folder holds "ok" and non-empty "world", "player" and "NPC"; logs what is missing.
    bool CheckSaveValidity(const std::string& pDirectory) const;
    /// Valid saves, then maps not named like a save. Damaged ones are moved to the damaged folder and
    /// logged, never deleted; the current world is left alone while its writes are queued.
    std::vector<SFileInfo> GetSavedWorlds();
    std::vector<std::string> GetSavedMaps() const;
    std::vector<std::string> GetSavedPOI() const;
    /// Deletes the world (map) folder. A refused name deletes nothing and answers false.
    bool DeleteSave(const std::string& pWorldName, bool pIsSave);
    void DeleteAllSaves();
    void DeleteAllMaps();

    // ---- saving (main thread) ----
    void SetRecordSources(SRecordSources pSources) { sources = std::move(pSources); }
    const SRecordSources& recordSources() const { return sources; }
    /// World, player and creature records of the running scene, in this order.
    void SaveGame(bool pAsync, bool pUseTempFiles);
    void SaveWorld(bool pIsSave, bool pAsync, bool pUseTempFile);
    void SavePlayer(bool pIsSave, bool pAsync, bool pUseTempFile);
    void SaveNPCs(bool pIsSave, bool pAsync, bool pUseTempFile);
    /// The same with a filled record, which is copied now.
    void SaveWorld(const CSerializedWorld& pRecord, const std::string& pWorldName, bool pIsSave, bool pAsync,
                   bool pUseTempFile);
    void SavePlayer(const CSerializedPlayer& pRecord, const std::string& pWorldName, bool pIsSave, bool pAsync,
                    bool pUseTempFile);
    void SaveNPCs(const SerializedNPCs& pRecord, const std::string& pWorldName, bool pIsSave, bool pAsync,
                  bool pUseTempFile);
    /// Writes one chunk file in the world's form given with the write (the world's own chunk-file
    /// version, whatever the chunk was made with); pOnWritten runs on the main thread afterwards.
    void SaveChunk(SChunkWrite pWrite, bool pAsync, std::function<void(bool pSuccess)> pOnWritten) override;
    /// Chunk writes asked at once inside the batch get their path and order when asked and are written
    /// when it closes: encoded and written in parallel jobs, different files side by side, each chunk
    /// told afterwards in the order asked.
    void BeginChunkBatch() override;
    void EndChunkBatch() noexcept override;
    /// The common write: queued on the worker (pAsync) or run here.
    void SaveSerializableData(const std::string& pSaveFile, std::shared_ptr<const JsonSerializableBase> pRecord,
                              bool pAsync);
    /// First save of a new world; its "ok" marker is written after the three records.
    void OnWorldGenerated(const std::string& pWorldName, bool pIsSave);
    /// Renames the current saved world; the folder moves on the worker in queue order. Throws
    /// CStorageError for a refused name.
    void SetNewWorldName(const std::string& pWorldName);
    /// Writes a structure into the structure editor folder at once.
    void SavePoi(const CSerializedPoi& pData, const std::string& pPoiName);

    // ---- loading (main thread) ----
    SLoaded<CSerializedWorld> LoadWorld(const std::string& pWorldName, bool pIsSave);
    SLoaded<CSerializedPlayer> LoadPlayer(const std::string& pWorldName, bool pIsSave);
    SLoaded<SerializedNPCs> LoadNPCs(const std::string& pWorldName, bool pIsSave);
    /// The chunk file at the corner, or null when there is none. Throws CStorageError (logged).
    std::unique_ptr<CSerializedChunk> LoadChunk(const CPosition3& pChunkCorner, const std::string& pWorldName,
                                                bool pIsSave, bool pBinnary, CompressionMethod pCompressionMethod);
    /// LoadChunk for the world's folder, the cells put into the world.
    bool LoadChunkFromSave(CWorld& pWorld, const CPosition3& pCorner, ESource pSource, bool pBinnary,
                           CompressionMethod pCompressionMethod) override;
    std::unique_ptr<CSerializedChunk> LoadChunkFromDisk(const CWorld& pWorld, const CPosition3& pCorner,
                                                        bool pBinnary, CompressionMethod pCompressionMethod) override;
    bool IsChunkInDisk(const CPosition3& pChunkCorner) const;
    /// Moves the world's chunk file at the corner to <data>/Damaged/Saves (Maps)/<world>/<file name>.
    bool KeepDamagedChunk(const CWorld& pWorld, const CPosition3& pCorner) override;
    /// Moves a damaged file or folder to <data>/Damaged/<pPlace>, under the next free name ("_1", "_2"
    /// appended) when an earlier one lies there, so that nothing is overwritten; logs where it went, or
    /// why it stayed. Answers the new path, empty when it could not move.
    std::filesystem::path KeepAside(const std::filesystem::path& pSource, const std::filesystem::path& pPlace);
    /// Loads one column top down, no higher than pLoad.maxChunkY; a level whose file does not load is
    /// queued for generation.
    void LoadVerticalChunks(int pChunkPosX, int pChunkPosZ, const std::vector<GeneratorStatus>& pChunksMap,
                            const SColumnLoad& pLoad) override;
    /// Every chunk file of a saved world (old-save conversion), in name order. Files with names that
    /// do not parse or content that does not load are skipped and logged.
    SavedChunks GetSavedChunks(const std::string& pWorldName, bool pBinnary, CompressionMethod pMethod);
    /// The chunk files of one column (corner x and z in blocks).
    SavedChunks GetSavedChunks(const CPosition2& pColumnCorner, const std::string& pWorldName, bool pBinnary,
                               CompressionMethod pMethod);
    SavedChunks GetSavedChunksByPattern(const std::string& pWorldName, bool pBinnary, CompressionMethod pMethod,
                                        const std::string& pPattern);
    static std::unique_ptr<CSerializedPoi> LoadPoi(const std::string& pPoiName);

    // ---- worker ----
    /// Blocks until every write queued so far, and whatever those writes queue behind them, has run
    /// (not from the worker).
    void WaitForWrites();
    /// Writes queued and not yet finished.
    int pendingWrites() const { return pending.load(); }

    // ---- chunk writes that failed ----
    /// Chunk files whose last write failed, their records held until a write of the file succeeds. Reads
    /// of such a file answer the held record; entering a world and the storage's end write them again.
    std::size_t keptChunkWrites() const;
    /// Writes the held chunk files again, at once, into folders that exist (a folder is never made for
    /// them); those that fail stay held. Answers how many stay.
    std::size_t RetryKeptChunkWrites();

    /// The debug switch board's read-only switch: no record or chunk file is written ("ok" still is).
    static bool readOnly();

private:
    struct SNames
    {
        std::string folder, world, player, npc, worldTmp, playerTmp, npcTmp;
        bool isSave = true;
    };
    struct SRename
    {
        std::string oldFolder, newFolder;
        std::uint64_t requestSequence = 0, switchSequence = 0;
    };

    // The path of a write and its order, taken together under the names lock.
    std::pair<std::string, std::uint64_t> Target(const std::function<std::string(const SNames&)>& pPath) const;
    void Enqueue(SaveArgs pArgs, bool pAsync);
    void RunSave(const SaveArgs& pArgs);
    // Writes the file unless a newer state of it was written; throws (logged) when the write fails.
    // pReplaced, when given, receives a descriptor that keeps the replaced file alive (or -1).
    void WriteFile(const SaveArgs& pArgs, int* pReplaced = nullptr);
    // Closes the descriptors on the worker (here when there is none).
    void CloseLater(std::vector<int> pFiles);
    void Report(const SaveArgs& pArgs, bool pSuccess);
    void WriteBatch(std::vector<SaveArgs>& pWrites);
    void RunRename(const RenameWorldArgs& pArgs);
    // pPath: the file the write went to (after any rename's redirection).
    void KeepFailedWrite(const SaveArgs& pArgs, const std::string& pPath);
    void ForgetKeptWrite(const std::string& pPath, std::uint64_t pSequence);
    // The player deleted the world, or a new world takes its folder: what was held for it goes, logged.
    void DropKeptWrites(const std::string& pFolder, const char* pWhy);
    std::unique_ptr<CSerializedChunk> KeptRecord(const std::string& pPath) const;
    std::string Redirected(const std::string& pPath, std::uint64_t pSequence) const;
    void WriteOkMarker(const std::string& pFolder);
    void Quarantine(const std::string& pFolder, const std::string& pKind);
    // Whether the listing may offer this folder: a name the storage accepts, inside its parent.
    bool IsListable(const std::filesystem::path& pFolder) const;
    void RemoveStaleTemporaries(const std::string& pFolder);
    static SNames MakeNames(const std::string& pFolder, bool pIsSave);
    template <class T> SLoaded<T> LoadRecord(const std::string& pPath, const char* pFailText);
    static void RequireValidName(const std::string& pName);

    TolvarEngine::CThreadController* threadManager = nullptr;
    std::string dataPath;
    std::string mapFolderOverride;
    SRecordSources sources;

    mutable std::mutex namesLock; // guards names, renames and the sequence counter
    SNames names;
    std::vector<SRename> renames;
    mutable std::uint64_t nextSequence = 1;

    // File writes hold it shared, side by side; moving or deleting folders and the marker hold it alone.
    std::shared_mutex folderLock;
    struct SFileState
    {
        std::uint64_t lastWritten = 0;
        bool busy = false; // a write of this file is under way; the next one waits for it
    };
    std::mutex filesLock; // guards files
    std::condition_variable fileFinished;
    std::unordered_map<std::string, SFileState> files;

    int batchDepth = 0;               // main thread only
    std::vector<SaveArgs> batchWrites; // gathered in the order asked

    mutable std::mutex keptLock; // guards kept; taken with no other lock held, or under folderLock
    std::unordered_map<std::string, SaveArgs> kept; // by the path asked, the newest failed write of each file
    std::atomic<std::size_t> keptCount{0};

    std::atomic<bool> renamed{false};
    std::atomic<int> pending{0};
};
