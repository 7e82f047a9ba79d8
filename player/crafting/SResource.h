#pragma once

#include <cstdint>

#include "blocks/EBlockType.h"

/// A number of pieces of one item type.
struct SResource
{
    EBlockType blockType = EBlockType::None;
    std::int32_t amount = 0;

    constexpr SResource() = default;
    constexpr SResource(EBlockType pBlockType, std::int32_t pAmount) : blockType(pBlockType), amount(pAmount)
    {
    }
    /// The empty resource, whatever the argument.
    explicit constexpr SResource(int /*pIgnored*/) {}

    friend constexpr bool operator==(const SResource&, const SResource&) = default;
};

/// What one craft yields and how many seconds it takes.
struct SProduct
{
    SResource product;
    float produceTime = 0;

    constexpr SProduct() = default;
    constexpr SProduct(SResource pProduct, float pProduceTime) : product(pProduct), produceTime(pProduceTime)
    {
    }
    explicit constexpr SProduct(SResource pProduct) : product(pProduct) {}

    friend constexpr bool operator==(const SProduct&, const SProduct&) = default;
};
