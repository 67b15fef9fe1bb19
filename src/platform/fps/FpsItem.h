#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <optional>
#include <string>

namespace islands {

class Template;

/// Something the character can carry in its FpsInventory: ammunition, a weapon, a tool.
/// Items of one kind share an identifier.
class FpsItem final : public Component {
public:
    /// What a template's root FpsItem says, read without building the template.
    struct Authored {
        int identifier = 0;
        std::string printableName;
        int quantity = 1;
        int quickSlot = -1;
    };
    /// The authored values of the FpsItem on the template's root object; none (and logged)
    /// when the root has no FpsItem.
    static std::optional<Authored> ReadTemplate(const Template& source);

    void Describe(Fields& f) override;

    int Identifier() const { return _authored.identifier; }
    const std::string& PrintableName() const { return _authored.printableName; }
    int Quantity() const { return _authored.quantity; }
    /// Never below 0. Raises QuantityChangedEvent when the quantity changed.
    void SetQuantity(int quantity);
    /// The quick slot this item goes into when added to an inventory; -1 for none.
    int QuickSlot() const { return _authored.quickSlot; }

    Event<int> QuantityChangedEvent;

private:
    static void DescribeAuthored(Fields& f, Authored& a);

    Authored _authored;
};

}  // namespace islands
