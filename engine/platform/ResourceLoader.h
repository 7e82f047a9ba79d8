#pragma once
// The compile-time way for a module to teach Resources::Load a type of its own.
//
//   template <> struct engine::ResourceLoader<Texture2D>
//   {
//       static std::vector<std::string> extensions() { return {".png"}; }
//       static std::shared_ptr<Texture2D> Load(const std::filesystem::path& pFile);
//   };
//
// Declared in the type's own header, it needs no link to the platform module. A loader registered at run
// time with Resources::RegisterLoader takes precedence.

namespace engine
{
/// Left empty for types without a compile-time loader.
template <class T> struct ResourceLoader
{
};
} // namespace engine
