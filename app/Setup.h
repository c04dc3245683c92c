#pragma once
// Composition of the program: which types data may name, which services a world gets.
#include <memory>
#include <string>
#include <vector>

namespace gw {

class AssetDatabase;
class TypeRegistry;
class World;
struct CommandLine;

/// Every engine and game type that data may name.
void registerAllTypes(TypeRegistry& types);
/// Scene files by build index: 0 splash, 1 menu, 2 city gameplay, 3 off-road gameplay.
std::vector<std::string> buildScenes();
/// Data validators of the modules that own non-prefab files (animation controllers, catalogues).
void addValidators(AssetDatabase& assets);
/// Validates every asset; prints the problems of the first file that has any. Returns the exit code.
int checkAssets(std::shared_ptr<AssetDatabase> db);
/// Writes every asset under `root` in the asset style; `checkOnly` changes nothing and fails when a
/// file is not in it (naming the file and its first differing line). Returns the exit code.
int formatAssets(const std::string& root, bool checkOnly);
/// The engine services of a world: audio, physics, UI, and in window mode input, window and renderer.
/// Returns false (with a message on standard error) when a window was wanted and none opened.
bool installEngineServices(World& world, const CommandLine& cl, const std::string& dataDir,
                           const AssetDatabase& assets);

} // namespace gw
