/*
 * Builds calculation items for the benchmarks. A pipe and a tank get fixed inputs, changed per
 * calculation type, and VariedItems derives a pseudo-random mix from those two. Every change of
 * medium or medium temperature goes through SetMedium, which sets both fields before
 * FetchProperties, so the fetched properties match the final temperature.
 */
#include "bench/BenchItems.h"

#include <cstdint>
#include <string>

namespace bench_support {

namespace {

// FetchProperties runs after both fields are set. Changing Temperature alone would leave
// properties fetched for the old temperature.
void SetMedium(TItem& item, const char* id, float temperature) {
    item.Medium.ItemID = id;
    item.Medium.Temperature = temperature;
    item.Medium.FetchProperties();
}

}  // namespace

// Common values first, then the switch overrides them per type. Types not listed keep the common
// DN 100 water line at 90 degrees.
TItem TypicalPipe(CalcMode type) {
    TItem item;
    item.Name = "DN 100";
    item.CalculationType = type;
    item.InnerDiameter = 107.1f;
    item.OuterDiameter = 114.3f;
    item.WallLambda = 50;
    item.Length = 50;
    SetMedium(item, "water", 90);
    item.VolumeFlow = 5;
    item.FlowUnit = 1;
    item.AirTemperature = 10;
    item.AirHumidity = 60;
    item.Isolation.IsolationID = "mwshell";
    item.Isolation.Thickness = 50;
    item.EnergyPrice = 45;  // Ft per kWh, as the shipped price list
    item.Years = 10;
    item.ConstructionPrice = 2000;
    switch (type) {
    case CalcMode::Condensation:  // a chilled-water line in humid air
        SetMedium(item, "water", 6);
        item.AirTemperature = 26;
        item.AirHumidity = 70;
        break;
    case CalcMode::GivedSurfaceTemp:
        item.TargetValue = 25;
        break;
    case CalcMode::GivedPower:
        item.TargetValue = 90;
        break;
    case CalcMode::GivedTempDiff:
        item.TargetValue = 89.8f;
        break;
    case CalcMode::Optimum:
        item.Isolation.IsolationID = "mwmat";
        break;
    // The still-standing case: no flow, InsideAlphaMode 1, and a 10 hour Time for the calculation.
    case CalcMode::Frost:  // standing still for 10 hours in frost
        SetMedium(item, "water", 5);
        item.AirTemperature = -15;
        item.InsideAlphaMode = 1;
        item.VolumeFlow = 0;
        item.Time = 10;
        break;
    default:
        break;
    }
    return item;
}

TItem TypicalTank(CalcMode type) {
    TItem item;
    item.Name = "Tank 2 x 3 m";
    item.CalculationType = type;
    item.Geometry = GeometryType::Tank;
    item.Shape = TankShape::Cylinder;
    item.StandingCylinder = 1;
    item.CylinderDiameter = 2000;
    item.CylinderLength = 3000;
    item.WallThickness = 8;
    item.WallLambda = 50;
    SetMedium(item, "water", 60);
    item.InsideAlphaMode = 1;
    item.OutsideAlphaMode = 0;
    item.WindSpeed = 3;
    item.AirTemperature = 5;
    item.Isolation.IsolationID = "mwmat";
    item.Isolation.Thickness = 80;
    item.TargetValue = 10;
    item.EnergyPrice = 45;
    item.Years = 10;
    item.ConstructionPrice = 3000;
    return item;
}

// A linear congruential generator with a fixed seed gives the same items on every run. next takes
// the new state without its low 8 bits, modulo range, so next(7) is 0 to 6. Every value comes from
// the next call in sequence, so adding, removing or reordering a call changes all later items.
std::vector<TItem> VariedItems(std::size_t count) {
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    const float pipes[][2] = {{21.6f, 26.9f}, {35.9f, 42.4f}, {54.5f, 60.3f}, {82.5f, 88.9f},
                              {107.1f, 114.3f}, {160.3f, 168.3f}, {263.0f, 273.0f}};
    std::vector<TItem> items;
    for (std::size_t i = 0; i < count; ++i) {
        const auto type = static_cast<CalcMode>(next(7));
        // One draw in four (a result of 3 from next(4)) makes a tank; the rest are pipes.
        TItem item = next(4) == 3 ? TypicalTank(type) : TypicalPipe(type);
        if (item.Geometry != GeometryType::Tank) {
            const auto& size = pipes[next(7)];
            item.InnerDiameter = size[0];
            item.OuterDiameter = size[1];
            item.Geometry = static_cast<GeometryType>(next(3));
            if (item.Geometry == GeometryType::SquareCanal) {
                // SideA is 200 to 700 mm in steps of 100, and SideB is 100 to 400.
                item.SideA = 200 + 100.0f * next(6);
                item.SideB = 100 + 100.0f * next(4);
                item.WallThickness = 1;
                item.Isolation.IsolationID = "mwmat";
            }
            // InsideAlphaMode 1 reaches here only from the Frost pipe. Any geometry other than
            // Tube switches it to mode 2 with a fixed alpha of 50.
            if (item.Geometry != GeometryType::Tube && item.InsideAlphaMode == 1) {
                item.InsideAlphaMode = 2;  // ducts offer no natural convection inside
                item.InsideAlpha = 50;
            }
            item.Length = 5.0f + next(100);
        } else {
            item.Shape = static_cast<TankShape>(next(3));
            item.SphereRadius = 1000;
            item.BoxA = item.BoxB = item.BoxHeight = 1500;
        }
        // Condensation and Frost keep their own cold medium. This branch skips the next(110) call
        // for them, which also shifts the sequence for later items.
        if (type != CalcMode::Condensation && type != CalcMode::Frost)
            SetMedium(item, "water", 40.0f + next(110));
        // Shifts the air temperature by -5 to +4 degrees.
        item.AirTemperature += static_cast<float>(next(10)) - 5;
        item.OutsideAlphaMode = static_cast<std::int16_t>(next(2));
        item.Name += " #" + std::to_string(i + 1);
        items.push_back(item);
    }
    return items;
}

}  // namespace bench_support
