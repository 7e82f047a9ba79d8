#pragma once

class CBlock;

/// Link of one cell of a multi-cell object. The main cell links to the first extra cell; each
/// extra cell links to the main cell and the next extra cell. Cells belong to their chunks.
class CMultipleBlocksData
{
public:
    /// The object's main cell; null in the main cell itself.
    CBlock* parentBlock = nullptr;
    /// The next cell of the chain; null in the last cell.
    CBlock* nextBlock = nullptr;

    CMultipleBlocksData(CBlock* pParent, CBlock* pNext) : parentBlock(pParent), nextBlock(pNext) {}
};
