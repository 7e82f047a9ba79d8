#pragma once
// What a component tells layout groups and size fitters about the size it wants. -1 means "no opinion".
namespace engine
{
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    /// Higher priorities win over lower ones; among equals the largest value counts.
    virtual int layoutPriority() const { return 0; }
    /// Called bottom-up before layout groups place their children.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
};
} // namespace engine
