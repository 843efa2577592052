/*
 * Tests for medium data: TMediumFunction evaluation, TMediumDBItem lookups and usability bits, the
 * TMediumTypes table, and reading one DBMedium record from XML. Functions come from the Polinom
 * and Points builders, which take a name and number lists. ReadRecord and XmlSnippet place a
 * parser on the named element, so Read sees one record at a time. The table fixture holds three
 * media, two of them with the id "water", to show that lookups take the first match. The combo box
 * tests use FakeComboBox, which keeps the item texts and the selected index. Throughout,
 * "userdefined" with the name "Egyedi" is the fallback medium.
 */
#include "data/Mediumdbitem.h"

#include "DataTestHelpers.h"
#include "DataTestLanguage.h"
#include "platform/base/Exception.h"
#include "support/DataBuilders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testing_support::Points;
using testing_support::Polinom;

// Builds a table entry with the given bit masks; its other fields keep their defaults.
TMediumDBItem Medium(std::string id, std::string name, std::uint16_t usages, std::uint16_t modes) {
    TMediumDBItem item;
    item.ItemID = std::move(id);
    item.ItemName = std::move(name);
    item.Usages = usages;
    item.CalcModes = modes;
    return item;
}

}  // namespace

TEST(MediumFunction, PolynomialHighestPowerFirst) {
    // 2 t^2 + 3 t + 4 at t = 10.
    EXPECT_DOUBLE_EQ(Polinom("", {2, 3, 4}).Value(10), 234);
    // A single coefficient is a constant, and an empty list evaluates to 0.
    EXPECT_DOUBLE_EQ(Polinom("", {7}).Value(-30), 7);
    EXPECT_DOUBLE_EQ(Polinom("", {}).Value(10), 0);
}

// Three points fix a quadratic, so the values outside the range follow the same curve: 0.02·900 +
// 1 = 19 at t = 30.
TEST(MediumFunction, PointsInterpolateAndExtrapolateTheQuadratic) {
    // Through (0, 1), (10, 3), (20, 9): 0.02 t^2 + 1.
    const TMediumFunction f = Points("", {0, 10, 20}, {1, 3, 9});
    EXPECT_DOUBLE_EQ(f.Value(10), 3);
    EXPECT_DOUBLE_EQ(f.Value(5), 1.5);
    EXPECT_DOUBLE_EQ(f.Value(30), 19);
    EXPECT_DOUBLE_EQ(f.Value(0), 1);
    // The order of the points does not matter.
    EXPECT_DOUBLE_EQ(Points("", {20, 0, 10}, {9, 1, 3}).Value(5), 1.5);
}

TEST(MediumFunction, DegeneratePointSets) {
    // No points give 0; one point gives its value at any temperature.
    EXPECT_EQ(Points("", {}, {}).Value(25), 0);
    EXPECT_EQ(Points("", {40}, {7}).Value(-100), 7);
    // A repeated temperature would divide by zero: the later point is left out.
    const double v = Points("", {0, 10, 10, 20}, {1, 3, 100, 9}).Value(5);
    EXPECT_DOUBLE_EQ(v, 1.5);
    // After the repeated 5 is dropped one point is left, so the value is its 2 everywhere.
    EXPECT_DOUBLE_EQ(Points("", {5, 5}, {2, 4}).Value(50), 2);
    // Unequal list lengths use the common part only.
    EXPECT_DOUBLE_EQ(Points("", {0, 10, 20}, {1, 3}).Value(5), 2);
}

// The duplicate "C" shows the first match wins, and "c" shows that case counts.
TEST(MediumDBItem, FunctionIndexIsCaseSensitiveAndFindsTheFirst) {
    TMediumDBItem item;
    for (const char* name : {"ro", "C", "nu", "C"}) {
        TMediumFunction f;
        f.Name = name;
        item.Functions.push_back(f);
    }
    EXPECT_EQ(item.FunctionIndex("ro"), 0);
    EXPECT_EQ(item.FunctionIndex("C"), 1);
    EXPECT_EQ(item.FunctionIndex("c"), -1);
    EXPECT_EQ(item.FunctionIndex("lambda"), -1);
}

// The first argument picks a bit of Usages and the second a bit of CalcModes. For example, (4, 6)
// checks 16 and 64, both set, while an index below 0 or of 16 is refused.
TEST(MediumDBItem, IsUsableNeedsBothBits) {
    // Tube (bit 0) and round tank (bit 4); modes GivedThickness and Optimum.
    const TMediumDBItem item = Medium("m", "M", 17, 1 | 64);
    EXPECT_TRUE(item.IsUsable(0, 0));
    EXPECT_TRUE(item.IsUsable(4, 6));
    EXPECT_FALSE(item.IsUsable(3, 0));  // a tank of any shape asks bit 3
    EXPECT_FALSE(item.IsUsable(0, 5));
    EXPECT_FALSE(item.IsUsable(-1, 0));
    EXPECT_FALSE(item.IsUsable(0, 16));
}

// The third entry repeats the id "water" under another name.
class MediumTypesTest : public DataLanguageTest {
protected:
    TMediumTypes types;
    void SetUp() override {
        DataLanguageTest::SetUp();
        types.Add(Medium("water", "Víz", 1, 127));
        types.Add(Medium("air", "Levegő", 7, 127));
        types.Add(Medium("water", "Second water", 1, 127));
    }
};

TEST_F(MediumTypesTest, LookupsTakeTheFirstExactMatch) {
    ASSERT_NE(types.FindItem("water"), nullptr);
    EXPECT_EQ(types.FindItem("water")->ItemName, "Víz");
    EXPECT_EQ(types.FindItem("Water"), nullptr);
    EXPECT_EQ(types.IDByName("Levegő"), "air");
    EXPECT_EQ(types.NameByID("air"), "Levegő");
    // The lookup by name "Second water" gives the id of the third entry, even though
    // FindItem("water") would give the first.
    EXPECT_EQ(types.IDByName("Second water"), "water");
}

TEST_F(MediumTypesTest, FallbacksAreTheUserDefinedMedium) {
    // An unknown name, an unknown id or the fallback itself all lead to "userdefined" and
    // "Egyedi".
    EXPECT_EQ(types.IDByName("levegő"), "userdefined");  // names compare with case
    EXPECT_EQ(types.NameByID("userdefined"), "Egyedi");
    EXPECT_EQ(types.IDByName("Egyedi"), "userdefined");
    EXPECT_EQ(types.NameByID("steam"), "Egyedi");
    EXPECT_TRUE(TMediumTypes::IsUserDefined("userdefined"));
    EXPECT_FALSE(TMediumTypes::IsUserDefined("UserDefined"));
}

class MediumReadTest : public DataLanguageTest {};

// Only the first DBMedium is read, and the unknown attribute is ignored. Usages reads 17, so
// "true" does not set SquareCanal. CalcModes reads 1 | 32, so "Yes" counts and "no" does not.
// "-10,5" takes a comma as the decimal point, and "2e1" reads as 20.
TEST_F(MediumReadTest, ReadsEveryField) {
    const auto item = ReadRecord<TMediumDBItem>(R"(<r><DBMedium ignored="x">
        <ItemID>water</ItemID>
        <ItemName Language="HU">Víz HU</ItemName>
        <ItemName>Víz</ItemName>
        <ItemName Language="EN">Water</ItemName>
        <Usages Tube="YES" RoundTank="yes" SquareCanal="true"/>
        <CalcModes GivedThickness="yes" Frost="Yes" Optimum="no"/>
        <TempMin>-10,5</TempMin><TempMax>200</TempMax>
        <Characteristic Mode="Polinom"><Name>ro</Name>
          <PolinomValue>2</PolinomValue><PolinomValue>3</PolinomValue><PolinomValue>4</PolinomValue>
        </Characteristic>
        <Characteristic><Name>nu</Name>
          <PointValue Temperature="0">1</PointValue>
          <PointValue Temperature="10">3</PointValue>
          <PointValue Temperature="2e1">9</PointValue>
        </Characteristic>
      </DBMedium><DBMedium><ItemID>next</ItemID></DBMedium></r>)",
                                                  "DBMedium");
    EXPECT_EQ(item.ItemID, "water");
    EXPECT_EQ(item.ItemName, "Víz");  // the last one that applies wins
    EXPECT_EQ(item.Usages, 17);
    EXPECT_EQ(item.CalcModes, 1 | 32);
    EXPECT_EQ(item.TempMin, -10.5f);
    EXPECT_EQ(item.TempMax, 200);
    ASSERT_EQ(item.Functions.size(), 2u);
    EXPECT_EQ(item.Functions[0].Mode, TMediumFunction::kPolinom);
    EXPECT_DOUBLE_EQ(item.Functions[0].Value(10), 234);
    EXPECT_EQ(item.Functions[1].Mode, TMediumFunction::kPoints);
    EXPECT_DOUBLE_EQ(item.Functions[1].Value(5), 1.5);
    EXPECT_EQ(item.FunctionIndex("nu"), 1);
}

// Bits are taken only from an element without content: text inside Usages, or a separate end tag
// on CalcModes, leaves the mask 0.
TEST_F(MediumReadTest, OnlyEmptyUsagesElementsCount) {
    const auto item = ReadRecord<TMediumDBItem>(
        R"(<DBMedium><Usages Tube="yes">text</Usages><CalcModes Optimum="yes"></CalcModes></DBMedium>)", "DBMedium");
    EXPECT_EQ(item.Usages, 0);
    EXPECT_EQ(item.CalcModes, 0);
}

// The empty Characteristic neither adds a function nor consumes the ItemID after it; "polinom" in
// lower case is accepted.
TEST_F(MediumReadTest, EmptyCharacteristicAddsNothingAndSwallowsNoSibling) {
    const auto item = ReadRecord<TMediumDBItem>(
        R"(<DBMedium><Characteristic/><ItemID>a</ItemID><Characteristic Mode="polinom"><Name>C</Name></Characteristic></DBMedium>)",
        "DBMedium");
    EXPECT_EQ(item.ItemID, "a");
    ASSERT_EQ(item.Functions.size(), 1u);
    EXPECT_EQ(item.Functions[0].Name, "C");
}

// ItemID is found two levels down, but CDATA gives no text, so the name stays empty.
TEST_F(MediumReadTest, NestedElementsAndCData) {
    const auto item = ReadRecord<TMediumDBItem>(
        R"(<DBMedium><a><b><ItemID>deep</ItemID></b></a><ItemName><![CDATA[Hidden]]></ItemName></DBMedium>)",
        "DBMedium");
    EXPECT_EQ(item.ItemID, "deep");
    EXPECT_EQ(item.ItemName, "");
}

// The macro table is set after the snippet is built but before Read, which is when expansion
// happens.
TEST_F(MediumReadTest, MacrosExpandNamesButNotIds) {
    XmlSnippet snippet("<DBMedium><ItemID>$W$</ItemID><ItemName>$W$ 2</ItemName></DBMedium>", "DBMedium");
    XmlMacros = {{"$W$", "Víz"}};
    TMediumDBItem item;
    item.Read(snippet.parser);
    EXPECT_EQ(item.ItemID, "$W$");
    EXPECT_EQ(item.ItemName, "Víz 2");
}

// Letters where a number belongs raise Exception, and so does 1e39, which is outside the float
// range of TempMax.
TEST_F(MediumReadTest, ALetterForANumberRaises) {
    for (const char* xml : {"<DBMedium><TempMin>abc</TempMin></DBMedium>",
                            "<DBMedium><Characteristic><PointValue Temperature=\"x\">1</PointValue></Characteristic></DBMedium>",
                            "<DBMedium><Characteristic><PolinomValue>x1</PolinomValue></Characteristic></DBMedium>",
                            "<DBMedium><TempMax>1e39</TempMax></DBMedium>"}) {
        SCOPED_TRACE(xml);
        XmlSnippet snippet(xml, "DBMedium");
        TMediumDBItem item;
        EXPECT_THROW(item.Read(snippet.parser), Exception);
    }
}

// The stale entry is replaced; entry 0 is always the fallback, followed by each usable medium in
// table order. An empty id selects the first usable medium and writes its id back.
TEST_F(MediumTypesTest, ComboBoxStartsWithTheUserDefinedMedium) {
    FakeComboBox box;
    box.items = {"stale"};
    std::string id;
    types.FillComboBox(box, id, 0, 0);
    EXPECT_EQ(box.items, (std::vector<std::string>{"Egyedi", "Víz", "Levegő", "Second water"}));
    EXPECT_EQ(box.index, 1);  // no current id: the first usable medium
    EXPECT_EQ(id, "water");

    id = "air";
    types.FillComboBox(box, id, 0, 0);
    EXPECT_EQ(box.index, 2);
    EXPECT_EQ(id, "air");

    id = "userdefined";
    types.FillComboBox(box, id, 0, 0);
    EXPECT_EQ(box.index, 0);
    EXPECT_EQ(id, "userdefined");
}

// Round ducts ask bit 1, which only air (usages 7) has, so "water" is replaced by "air". Tanks ask
// bit 3, which none has, so the id falls back to "userdefined".
TEST_F(MediumTypesTest, ComboBoxReplacesAMediumThatNoLongerFits) {
    FakeComboBox box;
    std::string id = "water";
    types.FillComboBox(box, id, 1, 0);  // round ducts: only air
    EXPECT_EQ(box.items, (std::vector<std::string>{"Egyedi", "Levegő"}));
    EXPECT_EQ(box.index, 1);
    EXPECT_EQ(id, "air");
    // Nothing usable for tanks: only entry 0, nothing selected.
    id = "air";
    types.FillComboBox(box, id, 3, 0);
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(box.index, -1);
    EXPECT_EQ(id, "userdefined");
}

// The box matches glycol's name "GLIKOL" against the entries ignoring case, and hits "glikol" at
// index 1. The id written back comes from an exact lookup of that shown name, which is "water".
TEST_F(MediumTypesTest, ComboBoxSearchIgnoresCase) {
    types.Add(Medium("glycol", "GLIKOL", 1, 1));
    types.Items[0].ItemName = "glikol";  // the water record now shows as "glikol"
    FakeComboBox box;
    std::string id = "glycol";
    types.FillComboBox(box, id, 0, 0);
    // The box finds "glikol" first; its id by exact name is "water".
    EXPECT_EQ(box.index, 1);
    EXPECT_EQ(id, "water");
}
