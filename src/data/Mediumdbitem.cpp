/*
 * Reads the media records and their property curves from the XML parser, and answers lookups on
 * the loaded list. TMediumDBItem::Read walks one "DBMedium" element and hands each
 * "Characteristic" start tag to TMediumFunction::Read, which consumes parts up to that curve's end
 * tag. A curve evaluates either as a polynomial or as the interpolating polynomial through its
 * points. TMediumTypes searches Items in load order, so the first record of an id or name wins,
 * and FillComboBox maps the box's selection back to an id through the display names.
 */
#include "data/Mediumdbitem.h"

#include "data/DataReading.h"
#include "data/DataTexts.h"
#include "data/XmlParser.h"
#include "platform/base/Controls.h"
#include "platform/base/SysUtils.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

std::unique_ptr<TMediumTypes> MediumTypes;

namespace {

// Attribute names by bit number.
constexpr std::array<std::string_view, 7> kCalcModeNames = {
    "GivedThickness", "Condensation", "GivedSurfaceTemp", "GivedPower", "GivedTempDiff", "Frost", "Optimum"};

}  // namespace

void TMediumFunction::Read(TXmlParser& parser) {
    // A missing attribute or any other value gives kPoints.
    Mode = AnsiSameText(parser.PartAttributes().Value("Mode"), "polinom") ? kPolinom : kPoints;
    while (parser.Scan()) {
        // Without this end tag the loop runs to the end of the document.
        if (IsEndTagOf(parser, "Characteristic")) return;
        if (parser.PartType() != TPartType::ptContent) continue;
        const std::string& name = parser.PartName();
        if (name == "Name") {
            Name = parser.PartContent();
        } else if (name == "PolinomValue") {
            PolinomValues.push_back(ContentFloat32(parser));
        } else if (name == "PointValue") {
            // Both or neither: the two lists stay parallel.
            const float temperature = AttributeFloat32(parser, "Temperature");
            const float value = ContentFloat32(parser);
            PointTemperatures.push_back(temperature);
            PointValues.push_back(value);
        }
    }
}

double TMediumFunction::Value(double temperature) const {
    if (Mode == kPolinom) {
        double value = 0;
        // Horner's scheme over coefficients, highest power first: {2, 3, 4} at 10 gives 2, then 3
        // + 20 = 23, then 4 + 230 = 234.
        for (const float c : PolinomValues) value = c + temperature * value;
        return value;
    }
    // Neville's scheme; a repeated temperature would divide by zero, so such a
    // point is left out.
    const std::size_t n = std::min(PointTemperatures.size(), PointValues.size());
    std::vector<double> temps;
    std::vector<double> q;
    for (std::size_t i = 0; i < n; ++i) {
        const double ti = PointTemperatures[i];
        if (std::find(temps.begin(), temps.end(), ti) != temps.end()) continue;
        const std::size_t k = temps.size();
        temps.push_back(ti);
        q.push_back(PointValues[i]);
        // Going down from k keeps q[j + 1] already holding the curve through points j+1..k, while
        // q[j] still holds the one through j..k-1. For (0, 1) and (10, 3) at 5: q = [1, 3], then
        // q[0] = 3 + (-5 / 10) * 2 = 2.
        for (std::size_t j = k; j-- > 0;)
            q[j] = q[j + 1] + (temperature - temps[k]) / (temps[k] - temps[j]) * (q[j + 1] - q[j]);
    }
    // q[0] is the value of the polynomial through every kept point.
    return q.empty() ? 0.0 : q[0];
}

void TMediumDBItem::Read(TXmlParser& parser) {
    while (parser.Scan()) {
        switch (parser.PartType()) {
        case TPartType::ptStartTag:
            if (parser.PartName() == "Characteristic") {
                TMediumFunction function;
                function.Read(parser);
                Functions.push_back(std::move(function));
            }
            break;
        case TPartType::ptEmptyTag:
            // Only the empty form carries the bits.
            if (parser.PartName() == "Usages") Usages = AttributeBits(parser, kUsageAttributes);
            if (parser.PartName() == "CalcModes") CalcModes = AttributeBits(parser, kCalcModeNames);
            break;
        case TPartType::ptContent: {
            const std::string& name = parser.PartName();
            if (name == "ItemID") ItemID = parser.PartContent();
            else if (name == "ItemName") TakeFilteredText(parser, ItemName);
            else if (name == "TempMin") TempMin = ContentFloat32(parser);
            else if (name == "TempMax") TempMax = ContentFloat32(parser);
            break;
        }
        case TPartType::ptEndTag:
            // Nested end tags such as "Characteristic" are consumed by TMediumFunction::Read, so
            // only the record's own end tag stops this loop.
            if (parser.PartName() == "DBMedium") return;
            break;
        default:
            break;
        }
    }
}

int TMediumDBItem::FunctionIndex(std::string_view name) const {
    for (std::size_t i = 0; i < Functions.size(); ++i)
        if (Functions[i].Name == name) return static_cast<int>(i);
    return -1;
}

bool TMediumDBItem::IsUsable(int geometry, int calcMode) const {
    // Bits only run from 0 to 15, so out-of-range indexes give false instead of shifting past the
    // field. For example, Usages 0b11000 with geometry 4 is usable.
    if (geometry < 0 || geometry > 15 || calcMode < 0 || calcMode > 15) return false;
    return ((Usages >> geometry) & 1u) != 0 && ((CalcModes >> calcMode) & 1u) != 0;
}

const TMediumDBItem* TMediumTypes::FindItem(std::string_view id) const {
    for (const auto& item : Items)
        if (item.ItemID == id) return &item;
    return nullptr;
}

std::string TMediumTypes::IDByName(std::string_view name) const {
    for (const auto& item : Items)
        if (item.ItemName == name) return item.ItemID;
    return std::string(kUserDefined);
}

std::string TMediumTypes::NameByID(std::string_view id) const {
    if (const TMediumDBItem* item = FindItem(id)) return item->ItemName;
    return DataText("IDS_USERDEFINED");
}

void TMediumTypes::FillComboBox(IComboBox& box, std::string& currentId, int geometry, int calcMode) const {
    box.Clear();
    box.Add(DataText("IDS_USERDEFINED"));
    for (const auto& item : Items)
        if (item.IsUsable(geometry, calcMode)) box.Add(item.ItemName);
    // Index 1 is the first usable medium, used when currentId is empty or its name is not in the
    // box.
    int selected = 1;
    if (!currentId.empty()) {
        // The box's own search, which ignores letter case.
        const int found = box.IndexOf(NameByID(currentId));
        if (found >= 0) selected = found;
    }
    box.SetItemIndex(selected);
    const int index = box.ItemIndex();
    // The id is read back from what the box actually selected; with no selection the empty name
    // yields "userdefined" unless a record has an empty name.
    currentId = IDByName(index >= 0 ? box.Item(index) : std::string());
}
