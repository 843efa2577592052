// The heat-transfer model: one evaluation at the thickness the item holds.
// Fields are floats; everything between them is double unless a value is
// named single precision (the forced-flow correlation, the dew point).

#include "calc/Item.h"

#include "calc/ItemInternal.h"
#include "data/Mediumdbitem.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

using item_internal::IsCircular;
using item_internal::IsPlane;
using item_internal::kPi;

// Standard gravity in m/s2, used in both Grashof numbers of CalcInsideAlpha.
constexpr double kGravity = 9.81;
// CalcHeatFlow runs exactly this many passes and never tests for convergence, so a change here
// changes every result slightly.
constexpr int kPasses = 5;

double Cube(double x) { return x * x * x; }

// Natural convection inside: rows of (limit of Gr*Pr, C, n). The last
// limit is never compared.
struct TNaturalRow {
    double Limit;
    double C;
    double N;
};
// Limits rise from row to row, and a Gr*Pr at or below a row's limit picks that row. Anything
// above 2e7, even above 1e13, falls to the last row. For example, x = 1000 passes 0.001 and 500
// and stops at 2e7, giving 0.54 * 1000^0.25, about 3.04.
constexpr TNaturalRow kNaturalRows[] = {
    {0.001, 0.5, 0},
    {500, 1.18, 0.125},
    {2e7, 0.54, 0.25},
    {1e13, 0.135, 0.333},
};

}  // namespace

// The loop stops one row short, so the last row is the default when no earlier limit reaches x.
// Row 0 has n = 0, so every x up to 0.001, zero included, gives Nu = 0.5.
double item_internal::NaturalConvectionNusselt(double x) {
    std::size_t row = std::size(kNaturalRows) - 1;
    for (std::size_t i = 0; i + 1 < std::size(kNaturalRows); ++i) {
        if (kNaturalRows[i].Limit >= x) {
            row = i;
            break;
        }
    }
    return kNaturalRows[row].C * std::pow(x, kNaturalRows[row].N);
}

// The order matters. The geometry sets Perimeter and the tank sizes first, the heat flow then
// fixes k and the temperatures, and CalcOutputs uses both. The inside dew point is refreshed only
// for an air medium; for any other medium it keeps its earlier value.
void TItem::Evaluate() {
    CalcGeometry();
    CalcHeatFlow();
    AirDewPoint = static_cast<float>(DewPoint(AirTemperature, AirHumidity));
    if (IsAirMedium(Medium.ItemID))
        InsideDewPoint = static_cast<float>(DewPoint(Medium.Temperature, InsideHumidity));
    CalcOutputs();
}

// Sizes are in mm and results are in m or m2. For a circle the perimeter is the insulated outer
// circumference: an OuterDiameter of 100 with s = 50 gives 200 * pi * 0.001, about 0.628 m. For
// the canal, (4w + a + b + 4s) * 0.002 equals 2 * ((a + 2w + 2s) + (b + 2w + 2s)) mm in metres.
void TItem::CalcGeometry() {
    const double s = Isolation.Thickness;
    if (IsCircular(Geometry)) {
        Perimeter = static_cast<float>((2 * s + OuterDiameter) * kPi * 0.001);
    } else if (Geometry == GeometryType::SquareCanal) {
        Perimeter = static_cast<float>(
            (4.0 * WallThickness + (static_cast<double>(SideA) + SideB) + 4 * s) * 0.002);
    } else if (Geometry == GeometryType::Tank) {
        switch (Shape) {
        case TankShape::Cylinder: {
            const double d = CylinderDiameter;
            const double h = CylinderLength;
            // The cylinder volume is d^2 * pi / 4 * h in mm3 times 1e-9. The surface is two end
            // discs (pi * d^2 / 2) plus the mantle pi * d * h, in mm2 times 1e-6.
            TankVolume = static_cast<float>(d * d * kPi * h * 2.5e-10);
            TankSurface = static_cast<float>((d * d * kPi * 0.5 + kPi * d * h) * 1e-6);
            break;
        }
        case TankShape::Sphere: {
            const double r = SphereRadius;
            // 4/3 * pi * r^3 in mm3, times 1e-9 for m3.
            TankVolume = static_cast<float>(Cube(r) * kPi * 4e-9 / 3);
            TankSurface = static_cast<float>(r * r * kPi * 4e-6);
            break;
        }
        case TankShape::Box: {
            const double a = BoxA;
            const double b = BoxB;
            const double c = BoxHeight;
            TankVolume = static_cast<float>(a * b * c * 1e-9);
            // The box surface is 2 * (ab + ac + bc) in mm2, times 1e-6.
            TankSurface = static_cast<float>((a * b + a * c + b * c) * 2e-6);
            break;
        }
        // This case includes TankShape::Given, whose TankVolume and TankSurface are not
        // recomputed.
        default:  // Given: volume and surface as entered
            break;
        }
        // The surface does not grow with the insulation.
        Perimeter = TankSurface;
    }
}

// Each pass takes the coefficients from the current wall and surface temperatures, derives k, the
// specific loss and new temperatures, then refetches the medium properties so that the next pass
// sees the new Prandtl numbers.
void TItem::CalcHeatFlow() {
    const double tm = Medium.Temperature;
    const double ta = AirTemperature;
    const double s = Isolation.Thickness;
    const double sw = WallThickness;
    const double lw = WallLambda;
    const double li = Isolation.IsolationLambda;
    // A fixed-point iteration: every pass starts from the temperatures the
    // item holds, so a search converges from the previous trial's state.
    for (int pass = 0; pass < kPasses; ++pass) {
        CalcInsideAlpha();
        CalcOutsideAlpha();
        const double ai = InsideAlpha;
        const double ao = OutsideAlpha;
        if (IsCircular(Geometry)) {
            const double d1 = InnerDiameter;
            const double d2 = OuterDiameter;
            const double d = d2 + 2 * s;
            // r is pi times the resistance per metre of length. The two logarithms take diameter
            // ratios, so mm are fine there. The film terms need d in metres, hence 1 / (alpha *
            // d[mm]) * 1000. k = pi / r is then W/(m K).
            const double r = std::log(d2 / d1) * (0.5 / lw) + (1 / ai) / d1 * 1000 + std::log(d / d2) * (0.5 / li) +
                             (1 / ao) / d * 1000;
            KValue = static_cast<float>(kPi / r);  // per metre of length
            SpecificLoss = static_cast<float>((tm - ta) * KValue);
            const double q = SpecificLoss;
            // The temperature drop across each film is q times that film's resistance per metre, q
            // / (alpha * pi * d[m]).
            InsideWallTemperature = static_cast<float>(tm - q / ai / d1 * (1 / kPi) * 1000);
            SurfaceTemperature = static_cast<float>(ta + q / ao / d * (1 / kPi) * 1000);
        } else if (IsPlane(Geometry)) {
            // Series resistances per m2, with the wall and insulation thicknesses converted from
            // mm to m.
            KValue = static_cast<float>(1 / (1 / ai + sw / lw * 0.001 + s / li * 0.001 + 1 / ao));  // per m2
            SpecificLoss = static_cast<float>((tm - ta) * KValue);
            const double q = SpecificLoss;
            InsideWallTemperature = static_cast<float>(tm - q / ai);
            SurfaceTemperature = static_cast<float>(ta + q / ao);
        }
        // This must follow the new InsideWallTemperature, because WallPrandtl is fetched at that
        // temperature.
        UpdateMediumProperties();
    }
}

// InsideAlphaMode selects forced flow (0), natural convection (1) or the entered value.
// CharacteristicLength is in m.
void TItem::CalcInsideAlpha() {
    const double tm = Medium.Temperature;
    const double twi = InsideWallTemperature;
    const double lc = CharacteristicLength;
    if (InsideAlphaMode == 0) {
        // Forced flow. Re, Gr, f, g, A, B, C, r and Nu are single precision.
        const double nu = Medium.KinematicViscosity;
        // Re = L * v / nu. A zero velocity gives Re = 0, which lands in the laminar branch.
        const float re = static_cast<float>(lc * Velocity / nu);
        // Gr uses the medium-to-wall difference of the current pass.
        const float gr =
            static_cast<float>(std::fabs(Cube(lc) * kGravity * Medium.Beta * std::fabs(tm - twi) / (nu * nu)));
        const double pr = MediumPrandtl;
        const double prw = WallPrandtl;
        const double length = Length;
        float nuNumber;
        // In the laminar branch, f is an entrance factor of Length / lc clamped to at least 1.
        // Since 1.895 * x^-0.1695 = 1 at x of about 43, longer runs get f = 1, as does a Length of
        // 0.
        if (re < 2000) {
            float f = 1;
            if (length != 0) {
                f = static_cast<float>(1.895 * std::pow(length / lc, -0.1695));
                if (f < 1)
                    f = 1;
            }
            // The wall correction takes 0.24 here, 0.25 in the other regimes.
            nuNumber = static_cast<float>(0.15 * std::pow(re, 0.33) * std::pow(pr, 0.43) * std::pow(gr, 0.1) *
                                          std::pow(pr / prw, 0.24) * f);
        } else if (re > 10000) {
            const double lnRe = std::log(static_cast<double>(re));
            float f = 1;
            if (length != 0) {
                const double c1 = 12.036 * std::pow(lnRe, -0.9085);
                const double e = 0.2323 * std::log(lnRe) - 0.6359;
                f = static_cast<float>(c1 * std::pow(length / lc, e));
                if (f < 1)
                    f = 1;
            }
            // Turbulent branch. The length factor's coefficient and exponent both depend on ln Re,
            // and f is clamped to at least 1 as in the laminar branch.
            nuNumber = static_cast<float>(0.021 * std::pow(re, 0.8) * std::pow(pr, 0.43) * std::pow(pr / prw, 0.25) * f);
        } else {
            // Transition, 2000 and 10000 included; no length factor.
            const float g = static_cast<float>(std::log(static_cast<double>(gr)));
            // a, b and c are quadratics in ln Gr, and Nu takes exp(a r^2 + b r + c) with r = ln
            // Re.
            const float a = static_cast<float>((-0.00111 * g + 0.06143) * g - 0.7319);
            const float b = static_cast<float>((0.01821 * g - 1.088) * g + 14.09);
            const float c = static_cast<float>((-0.07377 * g + 4.818) * g - 64.13);
            const float r = static_cast<float>(std::log(static_cast<double>(re)));
            nuNumber = static_cast<float>(std::pow(pr, 0.43) * std::exp((a * static_cast<double>(r) + b) * r + c) *
                                          std::pow(pr / prw, 0.25));
        }
        // alpha = Nu * lambda / L, with the medium's conductivity taken at the medium temperature.
        InsideAlpha = static_cast<float>(nuNumber * static_cast<double>(Medium.HeatConditionFactor) / lc);
    } else if (InsideAlphaMode == 1) {
        // Natural convection with the properties at the mean of medium and wall.
        TMedium film = Medium;
        // The copy leaves Medium's own properties at the medium temperature.
        film.Temperature = static_cast<float>((tm + twi) * 0.5);
        film.FetchProperties();
        const double prm = film.Prandtl();
        const double num = film.KinematicViscosity;
        const double gr = std::fabs(Cube(lc) * kGravity * film.Beta * std::fabs(tm - twi) / (num * num));
        // Gr * Pr goes into the natural-convection table.
        const double nuNumber = item_internal::NaturalConvectionNusselt(gr * prm);
        InsideAlpha = static_cast<float>(nuNumber * film.HeatConditionFactor / lc);
    }
    // Mode 2: the entered coefficient stays.
}

void TItem::CalcOutsideAlpha() {
    const double s = Isolation.Thickness;
    const double t = s + WallThickness;
    // Stays 0 for a geometry or tank shape not handled below.
    double outerSize = 0;  // m
    if (IsCircular(Geometry)) {
        // OuterDiameter already includes the wall, so only the insulation is added here. The tank
        // sizes below add t, which includes the wall.
        outerSize = (2 * s + OuterDiameter) * 0.001;
    } else if (Geometry == GeometryType::SquareCanal) {
        // Hydraulic diameter of the insulated section.
        outerSize = (2 * t + SideA) * 2 * (2 * t + SideB) / (4 * t + (static_cast<double>(SideA) + SideB)) * 0.001;
    } else if (Geometry == GeometryType::Tank) {
        switch (Shape) {
        case TankShape::Cylinder:
            // A standing cylinder uses its length and a lying one its diameter, matching
            // PrepareGeometryAndFlow.
            outerSize = (2 * t + (StandingCylinder != 0 ? CylinderLength : CylinderDiameter)) * 0.001;
            break;
        case TankShape::Sphere:
            outerSize = (SphereRadius + t) * 0.002;
            break;
        case TankShape::Box:
            outerSize = (2 * t + BoxHeight) * 0.001;
            break;
        case TankShape::Given:
            outerSize = (2 * t + GivenTankSize) * 0.001;
            break;
        default:
            break;
        }
    }

    const double ta = AirTemperature;
    const double ts = SurfaceTemperature;
    if (OutsideAlphaMode == 0) {
        // Forced air. With w = 4 m/s and D = 0.2 m, this gives 4.16 * 3.03 / 0.725, about 17.4
        // W/m2K.
        OutsideAlpha = static_cast<float>(4.16 * std::pow(WindSpeed, 0.8) / std::pow(outerSize, 0.2));
    } else if (OutsideAlphaMode == 1) {
        const double dt = std::fabs(ta - ts);
        const double f = (1.01966e-6 * dt - 0.0012257) * dt + 1.4316;
        // Still air uses (dT / D)^0.25 times a factor near 1.43 that falls slightly with dT. Mode
        // 2 keeps the entered OutsideAlpha and also gets no radiation.
        OutsideAlpha = static_cast<float>(std::pow(dt / outerSize, 0.25) * f);
    }

    // Radiation only towards colder air; a medium colder than the air gets none.
    if (WithRadiation != 0 && OutsideAlphaMode != 2 && AirTemperature < Medium.Temperature) {
        // (T / 100)^4 in kelvin, times 5.67, equals sigma * T^4. For ta = 20 and ts = 40, (73.7 -
        // 96.0) / (-20) is about 1.11; with an emission factor of 0.9 this adds about 5.7 W/m2K.
        const double a = std::pow((ta + 273) * 0.01, 4);
        const double b = std::pow((ts + 273) * 0.01, 4);
        const double radiation = std::fabs((a - b) / (ta - ts));
        OutsideAlpha = static_cast<float>(radiation * (EmissionFactor * 5.67) + OutsideAlpha);
    }
}

// The properties are fetched at the medium temperature, and the wall Prandtl number at the inside
// wall temperature through a copy. User-defined media take the medium's own Prandtl number, which
// makes the ratio Pr / Prw in the forced-flow correlations exactly 1.
void TItem::UpdateMediumProperties() {
    Medium.FetchProperties();
    MediumPrandtl = static_cast<float>(Medium.Prandtl());
    if (TMediumTypes::IsUserDefined(Medium.ItemID)) {
        WallPrandtl = MediumPrandtl;
    } else {
        TMedium wall = Medium;
        wall.Temperature = InsideWallTemperature;
        wall.FetchProperties();
        WallPrandtl = static_cast<float>(wall.Prandtl());
    }
}

// Saturation pressure in Pa from one fit for t above 0 and another for 0 and below. Both give
// 610.758 at t = 0, so the curve has no jump there.
double TItem::SaturationPressure(double temperature) {
    const double t = temperature;
    if (t > 0)
        return 610.758 * std::pow(10.0, t / ((2.52493e-5 * t + 0.130986) * t + 31.6866));
    return 610.758 * std::pow(10.0, t / ((9.30422e-6 * t + 0.103141) * t + 27.9541));
}

double TItem::DewPoint(float temperature, float humidity) {
    // Bisection in single precision. A humidity above 100 % with a huge
    // temperature would never narrow below 0.01 in floats: stop after
    // 200 halvings, far more than any real input needs (about 20).
    constexpr int kMaxHalvings = 200;
    // The bisection looks for the temperature whose saturation pressure equals the vapour's
    // partial pressure, which is the saturation pressure at `temperature` times the relative
    // humidity.
    const float p = static_cast<float>(SaturationPressure(temperature) * humidity * 0.01);
    float lo = -50;
    float hi = temperature;
    for (int i = 0; i < kMaxHalvings && static_cast<double>(hi) - lo > 0.01; ++i) {
        const float mid = static_cast<float>((static_cast<double>(hi) + lo) * 0.5);
        // The saturation pressure rises with temperature, so reaching p at mid puts the dew point
        // at or below mid.
        if (SaturationPressure(mid) >= p)
            hi = mid;
        else
            lo = mid;
    }
    // The result always lies between -50 and `temperature`. A temperature below -49.99 skips the
    // loop and returns the midpoint of -50 and itself.
    return (static_cast<double>(hi) + lo) * 0.5;
}

void TItem::CalcOutputs() {
    const double tm = Medium.Temperature;
    const double ta = AirTemperature;
    const double k = KValue;
    const double c = Medium.SpecificHeat;
    const double m = MassFlow;
    const double length = Length;
    // The geometries ordered before Tank are the linear items.
    if (static_cast<int>(Geometry) < static_cast<int>(GeometryType::Tank)) {
        // k is per metre for circular sections, per m2 for the rectangular duct.
        const double exchangeSize = IsCircular(Geometry) ? length : length * Perimeter;
        if (CalculationType == CalcMode::Frost) {
            // The flow that empties the volume in `Time` hours counts too.
            double extra = 0;
            if (Time > 0) {
                const double volume = Geometry == GeometryType::SquareCanal
                                          ? static_cast<double>(SideA) * SideB * length * 1e-6
                                          : static_cast<double>(InnerDiameter) * InnerDiameter * length * kPi * 2.5e-7;
                // The mass flow, in kg/s, that empties the inner volume in Time hours. The volume
                // is the flow area in m2 times the length.
                extra = Medium.Density / static_cast<double>(Time) * (1.0 / 3600) * volume;
            }
            const double total = m + extra;
            OutletTemperature = static_cast<float>(ta + std::exp(-k * exchangeSize / c / total) * (tm - ta));
            Loss = static_cast<float>((tm - OutletTemperature) * c * total);
        } else {
            // Without length or flow the outlet equals the inlet. Without flow the loss is the
            // specific loss over the whole size.
            if (length > 0 && m > 0)
                OutletTemperature = static_cast<float>(ta + std::exp(-k * exchangeSize / c / m) * (tm - ta));
            else
                OutletTemperature = Medium.Temperature;
            if (m > 0)
                Loss = static_cast<float>((tm - OutletTemperature) * c * m);
            else
                Loss = static_cast<float>(SpecificLoss * exchangeSize);
        }
    } else if (Geometry == GeometryType::Tank) {
        double total = m;
        if (Time > 0)
            total += Medium.Density * static_cast<double>(TankVolume) / Time * (1.0 / 3600);
        if (total > 0) {
            OutletTemperature = static_cast<float>(ta + std::exp(-k * TankSurface / c / total) * (tm - ta));
            Loss = static_cast<float>((tm - OutletTemperature) * c * total);
        } else {
            OutletTemperature = Medium.Temperature;
            Loss = static_cast<float>(static_cast<double>(TankSurface) * SpecificLoss);
        }
    }
    // A medium colder than the air gains heat, which makes Tm - To negative; the loss is reported
    // as a magnitude.
    Loss = std::fabs(Loss);
}
