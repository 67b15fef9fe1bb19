/*
 * Registers a loader that turns a .png file into a named Picture holding its path.
 */
#include "platform/ui/Picture.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/AssetTypeRegistry.h"

namespace islands {

namespace {

[[maybe_unused]] const bool registeredPng = AssetTypeRegistry::RegisterFileLoader(
    ".png", [](const std::filesystem::path& file, AssetDatabase& assets) -> std::string {
        assets.NameType(typeid(Picture), "Picture");
        // Folders are not part of the name, so a/Wood.png and b/Wood.png clash and the second is
        // refused.
        const std::string name = file.stem().string();
        if (assets.Get<Picture>(name)) return "another picture is already named '" + name + "'";
        assets.Add<Picture>(name)->SetFile(file);
        return {};
    });

}  // namespace
}  // namespace islands
