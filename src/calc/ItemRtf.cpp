// The item's report section: numbered RTF row templates of the string table,
// each formatted with at most one value, chosen by the geometry, the
// calculation type, the medium, the options and the price list.

#include "calc/Item.h"

#include "calc/ItemInternal.h"
#include "data/Isolation.h"
#include "data/Mediumdbitem.h"
#include "data/Price.h"
#include "platform/base/SysUtils.h"
#include "project/ClipboardStream.h"
#include "project/ProgramOptions.h"

#include <string>

namespace {

// Row ids.
enum : int {
    // These ids select numbered row templates of the string table, so each value must match its
    // template's number.
    kTitleRow = 128,
    kPipeInnerDiameterRow = 129,
    kOuterDiameterRow = 130,
    kLengthRow = 131,
    kSideARow = 132,
    kSideBRow = 133,
    kWallThicknessRow = 134,
    kStandingCylinderRow = 135,
    kLyingCylinderRow = 136,
    kCylinderLengthRow = 137,
    kSphereRow = 138,
    kBoxARow = 139,
    kBoxBRow = 140,
    kBoxHeightRow = 141,
    kGivenVolumeRow = 142,
    kTankSurfaceRow = 143,
    kGivenTankSizeRow = 144,
    kDuctInnerDiameterRow = 145,
    kTankVolumeRow = 146,
    kWallLambdaRow = 147,
    kMediumNameRow = 148,
    kMediumTemperatureRow = 149,
    kHumidityRow = 150,
    kDensityRow = 151,
    kSpecificHeatRow = 152,
    kViscosityRow = 153,
    kMediumLambdaRow = 154,
    kBetaRow = 155,
    kFreezingPointRow = 156,
    kVolumeFlowRow = 157,
    kVelocityRow = 158,
    kAlphaModeRow = 159,
    kAlphaRow = 160,
    kAirTemperatureRow = 161,
    kWindSpeedRow = 162,
    kEmissionAfterWindRow = 163,
    kEmissionRow = 164,
    kIsolationNameRow = 165,
    kIsolationLambdaRow = 166,
    kGivenThicknessRow = 167,
    kFoundThicknessRow = 168,
    kKValuePerMetreRow = 169,
    kKValuePerSquareMetreRow = 170,
    kInsideWallRow = 171,
    kDewPointRow = 172,
    kSurfaceRow = 173,
    // The heading written is this id plus the CalculationType value.
    kFirstHeadingRow = 174,  // + calculation type
    kSpecificLossPerMetreRow = 181,
    kSpecificLossPerSquareMetreRow = 182,
    kLossRow = 183,
    kOutletTemperatureRow = 184,
    kTimeRow = 185,
    kConstructionPriceRow = 187,
    kEnergyPriceRow = 188,
    kEnergyCurrencyRow = 189,
    kYearsRow = 190,
    kDaysPerYearRow = 191,
    kHoursPerDayRow = 192,
    kOptimumThicknessRow = 193,
    kResultRow = 194,
    kCurrencyPerMetreRow = 195,
    kCurrencyPerSquareMetreRow = 196,
    kColdInsideWallRow = 198,
    kColdSurfaceRow = 199,
    kSavingRow = 200,
    // The two closing clauses are written after the result text.
    kFirstClauseRow = 104,
    kSecondClauseRow = 105,
};

// Passed as the condition argument of rows written unconditionally. The length rows pass Length >
// 0 instead.
constexpr bool kShow = true;
// An RTF paragraph end, written in place of an optional row that is left out.
constexpr std::string_view kEndParagraph = "\\par ";
// Closes the group of rows 171 and 173 when no dew point follows.
constexpr std::string_view kEndGroupParagraph = "}\\par ";

// The language text of a numbered key such as "IDS_INSIDEALPHAMODES+2".
std::string NumberedText(std::string_view key, int number) {
    // For example, "IDS_INSIDEALPHAMODES+" with 2 looks up "IDS_INSIDEALPHAMODES+2".
    return item_internal::Text(std::string(key) + IntToStr(number));
}

std::string MediumName(const std::string& id) {
    // Without the global medium table, a temporary TMediumTypes supplies the name.
    return MediumTypes ? MediumTypes->NameByID(id) : TMediumTypes().NameByID(id);
}

// Without the insulation table the name is empty.
std::string IsolationName(const std::string& id) { return IsolationTypes ? IsolationTypes->NameByID(id) : std::string(); }

// The object's sizes by geometry and tank shape, and its wall.
void WriteGeometry(const TItem& item, TPrintfStringStream& stream) {
    switch (item.Geometry) {
    case GeometryType::Tube:
    case GeometryType::RoundCanal:
        // Tube and round canal share rows and differ only in the label of the inner diameter.
        stream.PrintfResFloat(item.Geometry == GeometryType::Tube ? kPipeInnerDiameterRow : kDuctInnerDiameterRow,
                              kShow, item.InnerDiameter);
        stream.PrintfResFloat(kOuterDiameterRow, kShow, item.OuterDiameter);
        stream.PrintfResFloat(kLengthRow, item.Length > 0, item.Length);
        break;
    case GeometryType::SquareCanal:
        stream.PrintfResFloat(kSideARow, kShow, item.SideA);
        stream.PrintfResFloat(kSideBRow, kShow, item.SideB);
        stream.PrintfResFloat(kWallThicknessRow, kShow, item.WallThickness);
        stream.PrintfResFloat(kLengthRow, item.Length > 0, item.Length);
        break;
    case GeometryType::Tank:
        switch (item.Shape) {
        case TankShape::Cylinder:
            stream.PrintfResFloat(item.StandingCylinder != 0 ? kStandingCylinderRow : kLyingCylinderRow, kShow,
                                  item.CylinderDiameter);
            stream.PrintfResFloat(kCylinderLengthRow, kShow, item.CylinderLength);
            break;
        case TankShape::Sphere:
            stream.PrintfResFloat(kSphereRow, kShow, item.SphereRadius);
            break;
        case TankShape::Box:
            stream.PrintfResFloat(kBoxARow, kShow, item.BoxA);
            stream.PrintfResFloat(kBoxBRow, kShow, item.BoxB);
            stream.PrintfResFloat(kBoxHeightRow, kShow, item.BoxHeight);
            break;
        case TankShape::Given:
            // A given tank prints its entered volume and surface. Every other shape prints the
            // computed ones after its sizes.
            stream.PrintfResFloat(kGivenVolumeRow, kShow, item.TankVolume);
            stream.PrintfResFloat(kTankSurfaceRow, kShow, item.TankSurface);
            stream.PrintfResFloat(kGivenTankSizeRow, kShow, item.GivenTankSize);
            break;
        }
        if (item.Shape != TankShape::Given) {
            stream.PrintfResFloat(kTankVolumeRow, kShow, item.TankVolume);
            stream.PrintfResFloat(kTankSurfaceRow, kShow, item.TankSurface);
        }
        stream.PrintfResFloat(kWallThicknessRow, kShow, item.WallThickness);
        break;
    }
    // Written for every geometry, even one with no rows above.
    stream.PrintfResFloat(kWallLambdaRow, kShow, item.WallLambda);
}

// The medium: its name and state, its properties when shown, the flow and
// the inside coefficient.
void WriteMedium(const TItem& item, TPrintfStringStream& stream) {
    const bool air = IsAirMedium(item.Medium.ItemID);
    stream.PrintfResString(kMediumNameRow, EscapeRtfText(MediumName(item.Medium.ItemID)));
    stream.PrintfResFloat(kMediumTemperatureRow, kShow, item.Medium.Temperature);
    // Only an air medium has a humidity row; any other medium ends the paragraph instead.
    if (air) {
        stream.PrintfResFloat(kHumidityRow, kShow, item.InsideHumidity);
    } else {
        stream.WriteString(kEndParagraph);
    }
    // With no AppOptions, only user-defined media show their properties.
    if (TMediumTypes::IsUserDefined(item.Medium.ItemID) || (AppOptions && AppOptions->ViewMediumData)) {
        stream.PrintfResFloat(kDensityRow, kShow, item.Medium.Density);
        // The specific heat is held in J/(kg K) and shown in kJ/(kg K).
        stream.PrintfResFloat(kSpecificHeatRow, kShow, static_cast<float>(item.Medium.SpecificHeat * 0.001));
        stream.PrintfResFloat(kViscosityRow, kShow, item.Medium.KinematicViscosity);
        stream.PrintfResFloat(kMediumLambdaRow, kShow, item.Medium.HeatConditionFactor);
        stream.PrintfResFloat(kBetaRow, kShow, item.Medium.Beta);
        if (air) {
            stream.WriteString(kEndParagraph);
        } else {
            // Air has no freezing-point row.
            stream.PrintfResFloat(kFreezingPointRow, kShow, item.Medium.FreezingPoint);
        }
    }
    if (item.VolumeFlow > 0) {
        stream.PrintfResFloat(kVolumeFlowRow, kShow, item.VolumeFlow);
        // The unit text is chosen by FlowUnit's index in the numbered keys.
        stream.WriteString(NumberedText("IDS_VOLUMEDIMENSIONS+", item.FlowUnit));
        if (item.Geometry == GeometryType::Tank) {
            // Tanks get no velocity row; their Velocity is set to 0 in the calculation.
            stream.WriteString(kEndParagraph);
        } else {
            stream.PrintfResFloat(kVelocityRow, kShow, item.Velocity);
        }
    }
    // The mode's name is keyed by the mode number.
    stream.PrintfResString(kAlphaModeRow, NumberedText("IDS_INSIDEALPHAMODES+", item.InsideAlphaMode));
    stream.PrintfResFloat(kAlphaRow, kShow, item.InsideAlpha);
}

// The surroundings: the air, wind and radiation, the outside coefficient.
void WriteSurroundings(const TItem& item, TPrintfStringStream& stream) {
    stream.PrintfResFloat(kAirTemperatureRow, kShow, item.AirTemperature);
    // The humidity row is the one used for the inside medium, here filled with the air humidity.
    if (item.AirHumidity > 0) {
        stream.PrintfResFloat(kHumidityRow, kShow, item.AirHumidity);
    } else {
        stream.WriteString(kEndParagraph);
    }
    // The rows match CalcOutsideAlpha. Wind speed is written only for mode 0, and the emission
    // factor only with radiation, with a different template after the wind row. Mode 2 gets
    // neither, as it gets no radiation.
    if (item.OutsideAlphaMode == 0) {
        stream.PrintfResFloat(kWindSpeedRow, kShow, item.WindSpeed);
        if (item.WithRadiation != 0) {
            stream.PrintfResFloat(kEmissionAfterWindRow, kShow, item.EmissionFactor);
        } else {
            stream.WriteString(kEndParagraph);
        }
    } else if (item.OutsideAlphaMode == 1 && item.WithRadiation != 0) {
        stream.PrintfResFloat(kEmissionRow, kShow, item.EmissionFactor);
    }
    stream.PrintfResString(kAlphaModeRow, NumberedText("IDS_OUTSIDEALPHAMODES+", item.OutsideAlphaMode));
    stream.PrintfResFloat(kAlphaRow, kShow, item.OutsideAlpha);
}

// The insulation type.
void WriteIsolation(const TItem& item, TPrintfStringStream& stream) {
    stream.PrintfResString(kIsolationNameRow, EscapeRtfText(IsolationName(item.Isolation.IsolationID)));
    stream.PrintfResFloat(kIsolationLambdaRow, kShow, item.Isolation.IsolationLambda);
}

// The results of every type but Optimum: thickness, k, the temperatures
// against their dew points, the losses, the outlet and the time.
void WriteResults(const TItem& item, TPrintfStringStream& stream) {
    const bool circular = item_internal::IsCircular(item.Geometry);
    stream.PrintfResFloat(item.CalculationType == CalcMode::GivedThickness ? kGivenThicknessRow : kFoundThicknessRow,
                          kShow, item.Isolation.Thickness);
    // Per metre for circular sections and per m2 otherwise, as KValue is computed in CalcHeatFlow.
    stream.PrintfResFloat(circular ? kKValuePerMetreRow : kKValuePerSquareMetreRow, kShow, item.KValue);
    if (IsAirMedium(item.Medium.ItemID) && item.InsideHumidity > 0) {
        // The cold variant is chosen when the wall lies below the inside dew point. The dew point
        // is written only for an air medium with a positive humidity.
        stream.PrintfResFloat(item.InsideWallTemperature >= item.InsideDewPoint ? kInsideWallRow : kColdInsideWallRow,
                              kShow, item.InsideWallTemperature);
        stream.PrintfResFloat(kDewPointRow, kShow, item.InsideDewPoint);
    } else {
        stream.PrintfResFloat(kInsideWallRow, kShow, item.InsideWallTemperature);
        stream.WriteString(kEndGroupParagraph);
    }
    if (item.AirHumidity > 0) {
        // The same choice for the outer surface against the air's dew point, made only when an air
        // humidity is given.
        stream.PrintfResFloat(item.SurfaceTemperature >= item.AirDewPoint ? kSurfaceRow : kColdSurfaceRow, kShow,
                              item.SurfaceTemperature);
        stream.PrintfResFloat(kDewPointRow, kShow, item.AirDewPoint);
    } else {
        stream.PrintfResFloat(kSurfaceRow, kShow, item.SurfaceTemperature);
        stream.WriteString(kEndGroupParagraph);
    }
    stream.PrintfResFloat(circular ? kSpecificLossPerMetreRow : kSpecificLossPerSquareMetreRow, kShow,
                          item.SpecificLoss);
    if (item.Loss > 0) {
        // Loss is held in W and shown in kW; a zero loss ends the paragraph instead.
        stream.PrintfResFloat(kLossRow, kShow, static_cast<float>(item.Loss * 0.001));
    } else {
        stream.WriteString(kEndParagraph);
    }
    if (item.SavingRatio > 0) {
        // SavingRatio is a fraction, shown as a percentage.
        stream.PrintfResFloat(kSavingRow, kShow, item.SavingRatio * 100);
    } else {
        stream.WriteString(kEndParagraph);
    }
    stream.PrintfResFloat(kOutletTemperatureRow, kShow, item.OutletTemperature);
    if (item.Time > 0) {
        stream.PrintfResFloat(kTimeRow, kShow, item.Time);
    } else {
        stream.WriteString(kEndParagraph);
    }
}

// Optimum's prices and period, and the thickness found; the price list
// exists.
void WriteOptimum(const TItem& item, TPrintfStringStream& stream) {
    // The caller writes this only when PriceList exists. The escaped currency is reused by both
    // price rows.
    const std::string currency = EscapeRtfText(PriceList->Currency);
    stream.WriteString(item_internal::Text("IDS_ITEMRTFTITLE+58"));
    if (item.ConstructionPrice != 0) {
        stream.PrintfResFloat(kConstructionPriceRow, kShow, item.ConstructionPrice);
        // The construction price is labelled per m2 or per metre by its flag, and its rows appear
        // only when the price is nonzero.
        stream.PrintfResString(item.ConstructionPricePerM2 != 0 ? kCurrencyPerSquareMetreRow : kCurrencyPerMetreRow,
                               currency);
    }
    stream.PrintfResFloat(kEnergyPriceRow, kShow, item.EnergyPrice);
    stream.PrintfResString(kEnergyCurrencyRow, currency);
    stream.PrintfResFloat(kYearsRow, kShow, item.Years);
    stream.PrintfResFloat(kDaysPerYearRow, kShow, item.DaysPerYear);
    stream.PrintfResFloat(kHoursPerDayRow, kShow, item.HoursPerDay);
    stream.PrintfResFloat(kOptimumThicknessRow, kShow, item.Isolation.Thickness);
}

}  // namespace

// Sections follow a fixed order: title, heading, geometry, medium, surroundings, insulation,
// results or prices, result text and closing clauses. Optimum without a price list writes neither
// results nor prices.
void TItem::WriteRtf(TPrintfStringStream& stream) const {
    stream.PrintfResString(kTitleRow, EscapeRtfText(Name));
    const auto type = static_cast<int>(CalculationType);
    // A type from a damaged or newer file has no heading row.
    if (type >= 0 && type <= static_cast<int>(CalcMode::Optimum)) stream.WriteResString(kFirstHeadingRow + type);
    WriteGeometry(*this, stream);
    WriteMedium(*this, stream);
    WriteSurroundings(*this, stream);
    WriteIsolation(*this, stream);
    if (CalculationType != CalcMode::Optimum)
        WriteResults(*this, stream);
    else if (PriceList)
        WriteOptimum(*this, stream);
    // ResultText carries the calculation's notes, such as the thickness suggestion or a
    // temperature-limit message.
    stream.PrintfResString(kResultRow, EscapeRtfText(Isolation.ResultText));
    stream.WriteResString(kFirstClauseRow);
    stream.WriteResString(kSecondClauseRow);
}
