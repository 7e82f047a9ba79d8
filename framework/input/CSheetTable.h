#pragma once

namespace TolvarEngine
{

/// Empty base of configuration-asset tables.
class CSheetTableBase
{
public:
    virtual ~CSheetTableBase() = default;
};

/// Empty typed base of configuration-asset tables.
template <class T> class CSheetTable : public CSheetTableBase
{
};

} // namespace TolvarEngine
