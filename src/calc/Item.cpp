// The item's medium, predicates, input check and the data-base look-ups the
// calculation makes.

#include "calc/Item.h"

#include "calc/ItemInternal.h"
#include "data/Isolation.h"
#include "data/Mediumdbitem.h"
#include "platform/base/Exception.h"

#include <cstddef>

namespace {

// Checks the flow value that was actually given. For example, with VolumeGiven 0, Velocity 0 and
// VolumeFlow 5, the flow is still missing.
bool IsFlowMissing(const TItem& item) {
    return item.VolumeGiven != 0 ? item.VolumeFlow <= 0 : item.Velocity <= 0;
}

}  // namespace

// The id is set before the fetch, so it reads "water" at the default 20 degC.
TMedium::TMedium() : ItemID("water") { FetchProperties(); }

void TMedium::FetchProperties() {
    // Without a media data base, or for an unknown id, the current values stay, which are all 0
    // for a new medium.
    if (TMediumTypes::IsUserDefined(ItemID) || !MediumTypes)
        return;
    const TMediumDBItem* record = MediumTypes->FindItem(ItemID);
    if (!record)
        return;
    // All six properties are taken at the same temperature; a key the record lacks gives 0.
    const double t = Temperature;
    Density = static_cast<float>(MediumValueAt(*record, "ro", t));
    SpecificHeat = static_cast<float>(MediumValueAt(*record, "C", t));
    KinematicViscosity = static_cast<float>(MediumValueAt(*record, "nu", t));
    Beta = static_cast<float>(MediumValueAt(*record, "v", t));
    HeatConditionFactor = static_cast<float>(MediumValueAt(*record, "lambda", t));
    FreezingPoint = static_cast<float>(MediumValueAt(*record, "to", t));
}

double TMedium::Prandtl() const {
    return static_cast<double>(KinematicViscosity) * Density * SpecificHeat / HeatConditionFactor;
}

bool IsAirMedium(std::string_view itemID) { return itemID == "air"; }

double MediumValueAt(const TMediumDBItem& medium, const std::string& key, double temperature) {
    // An unknown key's index, or one outside Functions, yields 0 instead of a look-up.
    const int index = medium.FunctionIndex(key);
    if (index < 0 || index >= static_cast<int>(medium.Functions.size()))
        return 0;
    return medium.Functions[static_cast<std::size_t>(index)].Value(temperature);
}

float IsolationLambdaAt(const TIsolation& isolation, double temperature) {
    const double x = temperature;
    // Evaluated in Horner form. For example, with c2 0.0001, c1 0.01 and c0 0.03 at 50 degC: 50 *
    // (0.005 + 0.01) + 0.03 = 0.78.
    return static_cast<float>(x * (isolation.c2 * x + isolation.c1) + isolation.c0);
}

bool IsTubeShell(const TIsolation& isolation) { return isolation.TubeShell != 0; }

bool TItem::IsLinear() const {
    return Geometry == GeometryType::Tube || Geometry == GeometryType::RoundCanal ||
           Geometry == GeometryType::SquareCanal;
}

bool TItem::FlowAlphaModeAllowed() const {
    return CalculationType != CalcMode::Frost && Geometry != GeometryType::Tank;
}

bool TItem::NaturalAlphaModeAllowed() const {
    return Geometry != GeometryType::RoundCanal && Geometry != GeometryType::SquareCanal;
}

bool TItem::IsOptimum() const { return CalculationType == CalcMode::Optimum; }

void TItem::Validate() const {
    const int type = static_cast<int>(CalculationType);
    // Pipes and ducts. The length rule compares the raw int, so only types 4 to 6 need a length,
    // and a stored value outside that range skips the check.
    if (static_cast<int>(Geometry) < static_cast<int>(GeometryType::Tank)) {
        if (Length <= 0 && type >= 4 && type <= 6)
            throw Exception(item_internal::Text("IDS_NEEDLENGTH"));
        // Only Frost needs a flow or a time for a pipe or duct.
        if (IsFlowMissing(*this) && Time <= 0 && CalculationType == CalcMode::Frost)
            throw Exception(item_internal::Text("IDS_NEEDVOLUMEORTIME"));
    } else if (Geometry == GeometryType::Tank) {
        // Tanks test VolumeFlow directly, whatever VolumeGiven says, and only types 4 and 5 need
        // it or a time.
        if (VolumeFlow <= 0 && Time <= 0 && (type == 4 || type == 5))
            throw Exception(item_internal::Text("IDS_NEEDVOLUMEORTIME"));
    }
}
