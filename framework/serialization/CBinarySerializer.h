#pragma once

#include "engine/core/Vector.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace TolvarEngine
{

/// Lists of ints and of records to compact little-endian bytes and back: a 32-bit count, then the items; no
/// header, no alignment. Stateless; any thread may call it.
class CBinarySerializer
{
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Input that ends before what its count or a record promises, or a count that cannot fit in the rest.
    class EndOfStreamError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Appends little-endian numbers to a growing buffer.
    class BinaryWriter
    {
    public:
        void Write(std::int32_t pValue);
        /// IEEE 754 single precision.
        void Write(float pValue);
        /// Exactly the bytes written, no spare capacity.
        const Bytes& bytes() const { return buffer; }
        Bytes TakeBytes() { return std::move(buffer); }

    private:
        Bytes buffer;
    };

    /// Reads little-endian numbers from a byte span; reading past its end throws EndOfStreamError.
    class BinaryReader
    {
    public:
        explicit BinaryReader(std::span<const std::uint8_t> pBytes) : data(pBytes) {}
        std::int32_t ReadInt32();
        float ReadSingle();
        /// Bytes not read yet.
        std::size_t Remaining() const { return data.size() - position; }

    private:
        std::span<const std::uint8_t> Take(std::size_t pCount);

        std::span<const std::uint8_t> data;
        std::size_t position = 0;
    };

    /// A record that writes and reads itself; it must read exactly what it writes, in the same order.
    class IBinaryStreamable
    {
    public:
        virtual ~IBinaryStreamable() = default;
        virtual void Serialize(BinaryWriter& pWriter) const = 0;
        virtual void Deserialize(BinaryReader& pReader) = 0;
    };

    /// A 3D vector as three float32 (12 bytes). Read it with GetFromStream: Deserialize is not supported.
    struct SVector3 : IBinaryStreamable
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;

        SVector3() = default;
        SVector3(float pX, float pY, float pZ) : x(pX), y(pY), z(pZ) {}
        explicit SVector3(engine::Vector3 pVector) : x(pVector.x), y(pVector.y), z(pVector.z) {}

        engine::Vector3 Vector3() const { return {x, y, z}; }
        void Serialize(BinaryWriter& pWhere) const override;
        /// Throws std::logic_error: a vector has no default reading slot in the generic readers.
        void Deserialize(BinaryReader& pReader) override;
        static SVector3 GetFromStream(BinaryReader& pReader);
    };

    /// Count, then the values.
    static Bytes WriteToStream(const std::vector<std::int32_t>& pToWrite);
    /// Reads the count, then that many values; trailing bytes are ignored. Throws EndOfStreamError when the
    /// count is negative or more than the rest of the input holds.
    static std::vector<std::int32_t> ReadListFromStream(std::span<const std::uint8_t> pBytes);

    /// Count, then each record's own bytes.
    template <class T> static Bytes WriteToStream(const std::vector<T>& pToWrite)
    {
        BinaryWriter writer;
        writer.Write(static_cast<std::int32_t>(pToWrite.size()));
        for (const T& item : pToWrite)
            item.Serialize(writer);
        return writer.TakeBytes();
    }

    /// Absent input gives an absent list; otherwise the count, then that many default-made records each
    /// reading itself. Every record takes at least one byte, so a count beyond the rest is refused at once.
    template <class T>
    static std::optional<std::vector<T>> ReadListFromStream(const std::optional<Bytes>& pBytes)
    {
        if (!pBytes) return std::nullopt;
        BinaryReader reader(*pBytes);
        const std::int32_t count = reader.ReadInt32();
        CheckCount(count, 1, reader.Remaining());
        std::vector<T> list;
        list.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
        {
            T item{};
            item.Deserialize(reader);
            list.push_back(std::move(item));
        }
        return list;
    }

    /// The record's own bytes.
    template <class T> static Bytes WriteClassToStream(const T& pToWrite)
    {
        BinaryWriter writer;
        pToWrite.Serialize(writer);
        return writer.TakeBytes();
    }

    /// A default-made record reading itself.
    template <class T> static T ReadClassFromStream(std::span<const std::uint8_t> pBytes)
    {
        BinaryReader reader(pBytes);
        T item{};
        item.Deserialize(reader);
        return item;
    }

private:
    /// Throws unless 0 <= pCount and pCount x pItemBytes <= pRemaining.
    static void CheckCount(std::int32_t pCount, std::size_t pItemBytes, std::size_t pRemaining);
};

} // namespace TolvarEngine
