// Report text on Qt's own canvas with the installed fonts: every word where
// the tab stops put it, on the printer's pixels and in the PDF a user gets.
#include "app/ItemModifyFixture.h"

#include "lang/StringTable.h"
#include "platform/ui/QtCanvas.h"
#include "platform/ui/QtPrinter.h"
#include "platform/win/CodePage.h"
#include "project/ClipboardStream.h"
#include "project/ProgramOptions.h"
#include "project/Project.h"
#include "report/PrintingOptions.h"
#include "report/Report.h"
#include "report/ReportTestSupport.h"
#include "report/Rtfprint.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 1200;
// The item rows' second label stands at 5040 twips; values end at the
// right stops of 3600 and 8640 twips.
constexpr int kLabelStop = 5040 * kDpi / 1440;
constexpr int kValueStops[] = {3600 * kDpi / 1440, 8640 * kDpi / 1440};
// A4 less the default 20 and 15 mm side margins.
constexpr int kWorkWidth = 175 * kDpi * 10 / 254;

// The Qt canvas, keeping every word it draws.
class TRecordingCanvas : public TQtCanvas {
public:
    struct Word {
        int X, Y, Width, Height, Size;
        bool Bold;
        std::string Bytes;
    };
    using TQtCanvas::TQtCanvas;
    void TextOut(int x, int y, std::string_view text) override {
        const TSize e = TextExtent(text);
        words.push_back({x, y, e.cx, e.cy, Font().Size(), Font().Style().Bold, std::string(text)});
        TQtCanvas::TextOut(x, y, text);
    }
    std::vector<Word> words;
};

using TWord = TRecordingCanvas::Word;

bool SameLine(const TWord& a, const TWord& b) { return std::abs(b.Y - a.Y) < a.Height / 2; }

// What a reader would call wrong in drawn rows: a word over the one before
// it, a word run into the one before it with no blank, a label ("...:")
// neither at its line's start nor at its stop, a value beside a label that
// doesn't end at its stop, a line that starts with neither a label nor a
// heading (a row wrapped).
std::vector<std::string> Faults(const std::vector<TWord>& words) {
    std::vector<std::string> faults;
    // Runs of text: words that follow each other with their blanks.
    struct TRun {
        std::size_t First;
        std::string Text;
    };
    std::vector<TRun> runs;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const TWord& b = words[i];
        bool adjacent = false;
        if (i > 0 && SameLine(words[i - 1], b)) {
            const TWord& a = words[i - 1];
            adjacent = b.X == a.X + a.Width && b.Size == a.Size;
            if (adjacent && b.Bytes[0] != ' ') faults.push_back("glued: " + a.Bytes + "|" + b.Bytes);
            if (b.X > a.X && b.X < a.X + a.Width) faults.push_back("overlaps: " + a.Bytes + "|" + b.Bytes);
        }
        if (adjacent && b.Bytes[0] == ' ') {
            runs.back().Text += b.Bytes;
        } else {
            runs.push_back({i, b.Bytes});
        }
    }
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TRun& run = runs[r];
        const TWord& first = words[run.First];
        const bool startsLine = run.First == 0 || !SameLine(words[run.First - 1], first);
        if (run.Text.back() == ':' && first.X != 0 && first.X != kLabelStop)
            faults.push_back("label at " + std::to_string(first.X) + ": " + run.Text);
        if (run.Text.back() == ':' && r + 1 < runs.size() && SameLine(first, words[runs[r + 1].First])) {
            const std::size_t lastWord = r + 2 < runs.size() ? runs[r + 2].First - 1 : words.size() - 1;
            const int end = words[lastWord].X + words[lastWord].Width;
            if (std::find(std::begin(kValueStops), std::end(kValueStops), end) == std::end(kValueStops))
                faults.push_back("value ends at " + std::to_string(end) + ": " + run.Text + runs[r + 1].Text);
        }
        if (startsLine && !first.Bold && run.Text.find(':') == std::string::npos) faults.push_back("wrapped: " + run.Text);
    }
    return faults;
}

// The words of each page as `pdftotext -bbox -raw` reads them, in the order
// they were drawn, with their boxes in points.
struct TBox {
    QString Word;
    double X0, Y0, X1, Y1;
    double Height() const { return Y1 - Y0; }
};
struct TPdfPage {
    double Width, Height;
    std::vector<TBox> Boxes;
};
std::vector<TPdfPage> ReadPdf(const std::filesystem::path& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-raw"),
                                                QString::fromStdString(file.string()), QStringLiteral("-")});
    process.waitForFinished(60000);
    static const QRegularExpression pattern(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" "
        "xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    std::vector<TPdfPage> pages;
    for (auto it = pattern.globalMatch(QString::fromUtf8(process.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            QString word = m.captured(7);
            word.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            word.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pages.back().Boxes.push_back({word, m.captured(3).toDouble(), m.captured(4).toDouble(),
                                          m.captured(5).toDouble(), m.captured(6).toDouble()});
        }
    }
    return pages;
}

// Two texts a tab should have kept apart, read back as one word: a value or
// name run into the next label, a capitalised word inside ("csőhéjHővezetési",
// "°CRelatív"; units such as kWh aren't), or a label's colon with the value
// after it ("viszkozitás:3.245e-07").
bool Glued(const QString& word) {
    static const QRegularExpression glued(QStringLiteral("[\\d\\p{L})]\\p{Lu}\\p{Ll}{2}|[\\p{Ll})]:."));
    return glued.match(word).hasMatch();
}

// The height most words on the page have: the body text's.
double BodyHeight(const std::vector<TBox>& boxes) {
    std::map<long, int> counts;
    for (const TBox& box : boxes) ++counts[std::lround(box.Height() * 100)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first / 100.0;
}

class PrintedTextTest : public ItemModifyFixture {
protected:
    void StartIn(const std::string& language) {
        SelectLanguage(language);
        if (shipped_) {
            Start();
        } else {
            StartWithData();
            shipped_ = true;
        }
        AppOptions->ViewMediumData = true;
    }
    // The item's rows up to the closing note (free text that may wrap),
    // drawn as the report draws them on a 1200-dpi page.
    static std::vector<TWord> DrawRows(const TItem& item) {
        TPrintfStringStream text;
        item.WriteRtf(text);
        const std::string& all = text.DataString();
        return Draw(all.substr(0, all.rfind("\\pard")));
    }
    static std::vector<TWord> Draw(const std::string& rtf) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kDpi);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&pdf);
        TRecordingCanvas canvas(painter, kDpi);
        const TFontSetting font(TFontSetting::kReportFont);
        RTFPrint print(font.Name, font.Size);
        TPrintfStringStream rows(rtf);
        TRect rect{0, 0, kWorkWidth, 100000};
        print.Render(canvas, rect, rows);
        return canvas.words;
    }
    // Three items, one of them Optimum, with accents in the names.
    static TProject ThreeItems() {
        TProject project;
        project.FileName = Cp1250("C:\\Projektek\\Kazánház.kvr");
        project.Address.Add(Cp1250("Fő utca 1."));
        const char* const names[] = {"Fűtési előremenő", "Használati melegvíz", "Tároló tartály"};
        const TItem items[] = {Pipe(CalcMode::GivedThickness), Pipe(CalcMode::Optimum), Tank(CalcMode::Condensation)};
        for (int i = 0; i < 3; ++i) {
            TItem item = items[i];
            item.Name = Cp1250(names[i]);
            item.Calculate();
            project.Items.push_back(item);
        }
        return project;
    }

    // Every geometry and calculation type, two of them Optimum: 15 items,
    // and an address of 100 lines.
    static TProject FifteenItems() {
        TProject project;
        project.FileName = Cp1250("C:\\Projektek\\Kazánház.kvr");
        for (int i = 1; i <= 100; ++i) project.Address.Add(Cp1250("Fő utca ") + std::to_string(i) + ".");
        std::vector<TItem> items;
        for (int type = 0; type <= 6; ++type) items.push_back(Pipe(static_cast<CalcMode>(type)));
        items.push_back(Duct(GeometryType::RoundCanal));
        items.push_back(Duct(GeometryType::SquareCanal, CalcMode::Condensation));
        items.push_back(Duct(GeometryType::SquareCanal, CalcMode::Frost));
        const struct {
            TankShape shape;
            bool standing;
            CalcMode type;
        } tanks[] = {{TankShape::Cylinder, true, CalcMode::Optimum},
                     {TankShape::Cylinder, false, CalcMode::GivedThickness},
                     {TankShape::Sphere, true, CalcMode::Condensation},
                     {TankShape::Box, true, CalcMode::GivedPower},
                     {TankShape::Given, true, CalcMode::GivedSurfaceTemp}};
        for (const auto& t : tanks) {
            // Each shape reads its own sizes.
            TItem tank = Tank(t.type);
            tank.Shape = t.shape;
            tank.StandingCylinder = t.standing;
            tank.SphereRadius = 800;
            tank.BoxA = 1000;
            tank.BoxB = 800;
            tank.BoxHeight = 1500;
            tank.TankVolume = 3;
            tank.TankSurface = 12;
            tank.GivenTankSize = 1000;
            items.push_back(tank);
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].Name = Cp1250("Tétel ") + std::to_string(i + 1);
            items[i].Calculate();
            project.Items.push_back(items[i]);
        }
        return project;
    }
    // Prints the project with every option on to a PDF file.
    void PrintPdf(const TProject& project, const std::filesystem::path& file, const TRect& margins,
                  bool landscape = false) {
        TPrintingOptionSet options;
        for (const auto option : {TPrintingOption::ProjektData, TPrintingOption::ProjektName,
                                  TPrintingOption::PageNumber, TPrintingOption::Date})
            options.Set(option, true);
        TQtPrinter pdf;
        pdf.SetChoice({"", "A4", landscape});
        pdf.SetOutputFile(file);
        const testing_support::ScopedHook<TPrinter*> printer(SetPrinter, &pdf);
        const report_testing::TRows rows(project.ItemCount());
        TItemReport job(project, rows, true, margins, options, "");
        job.Print(nullptr);
    }

private:
    bool shipped_ = false;
};

}  // namespace

TEST_F(PrintedTextTest, ItemRowsKeepTheirStopsAtPrinterResolution) {
    for (const std::string language : {"Magyar", "English"}) {
        StartIn(language);
        for (int type = 0; type <= 6; ++type) {
            for (const TItem& shape : {Pipe(static_cast<CalcMode>(type)), Tank(static_cast<CalcMode>(type))}) {
                TItem item = shape;
                item.Name = Cp1250("Ásványgyapot csőhéj");
                item.Calculate();
                SCOPED_TRACE(testing::Message() << language << " type " << type << " geometry "
                                                << static_cast<int>(item.Geometry));
                const std::vector<TWord> words = DrawRows(item);
                ASSERT_GT(words.size(), 40u);
                EXPECT_EQ(Faults(words), std::vector<std::string>());
            }
        }
    }
}

// Every labelled row of the string table, in both languages at the default
// report font, beside a value as wide as most rows print (four digits and
// the format's decimals), in the first column (the second is as wide).
TEST_F(PrintedTextTest, EveryItemLabelLeavesItsValueRoomAtTheDefaults) {
    const std::string head = "\\pard\\plain \\s32\\f4\\fs20\\lang1038\\tqr\\tx3600\\tx3672\\tx5040\\tqr\\tx8640\\tx8712 ";
    static const QRegularExpression labelled(QStringLiteral("#ID_ITEMRTF\\d+#:\\\\tab %[.\\d]*[fg]"));
    for (const std::string language : {"Magyar", "English"}) {
        StartIn(language);
        int rows = 0;
        for (const TResString& row : StringTable()) {
            if (row.id < 128 || !labelled.match(QLatin1String(row.text.data(), row.text.size())).hasMatch()) continue;
            ++rows;
            TPrintfStringStream text;
            // A value written over several rows (sides, operating time) whole.
            for (int id = row.id;; ++id) {
                text.PrintfResFloat(id, true, 1234.5678f);
                if (!LoadResString(id).ends_with("* ")) break;
            }
            std::string rtf = text.DataString();
            if (rtf.starts_with("\\tab ")) rtf.erase(0, 5);
            if (!rtf.starts_with("\\pard")) rtf = head + rtf;
            SCOPED_TRACE(testing::Message() << language << " row " << row.id);
            EXPECT_EQ(Faults(Draw(rtf + "\\par ")), std::vector<std::string>());
        }
        EXPECT_EQ(rows, 52);
    }
}

TEST_F(PrintedTextTest, PrintedPdfReadsBackInBothLanguages) {
    for (const char* language : {"Magyar", "English"}) {
        SCOPED_TRACE(language);
        StartIn(language);
        const TProject project = ThreeItems();
        const std::filesystem::path file = WorkFile(std::string(language) + ".pdf");
        PrintPdf(project, file, {20, 20, 15, 20});

        const auto pages = ReadPdf(file);
        ASSERT_EQ(pages.size(), 3u);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const std::vector<TBox>& boxes = pages[i].Boxes;
            QString all;
            for (const TBox& box : boxes) all += box.Word + QLatin1Char(' ');
            EXPECT_TRUE(all.contains(QString::fromStdString(win::ToUtf8(win::CodePage::Cp1250, project.Items[i].Name))))
                << i;
            for (const TBox& box : boxes) EXPECT_FALSE(Glued(box.Word)) << box.Word.toStdString();
            // The product line at 16/20 of the body text's height.
            const auto product = std::find_if(boxes.begin(), boxes.end(),
                                              [](const TBox& b) { return b.Word == QStringLiteral("Copyright"); });
            ASSERT_NE(product, boxes.end());
            EXPECT_NEAR(product->Height() / BodyHeight(boxes), 16.0 / 20, 0.03);
        }
    }
}

// Settings Setup and the options offer, on a project whose address and
// items need many pages: every word on its sheet and above the footer and
// none glued to its neighbour, and every line of the address and every row
// of every item there once, in order.
TEST_F(PrintedTextTest, EveryWordStaysOnTheSheetAboveTheFooterAtAnySetting) {
    StartIn("Magyar");
    const TProject project = FifteenItems();
    // What the pages must hold between them, blanks aside.
    QString expected;
    const auto add = [&](const std::string& rtf) {
        for (const TWord& word : Draw(rtf))
            expected += QString::fromStdString(win::ToUtf8(win::CodePage::Cp1250, word.Bytes));
    };
    TPrintfStringStream data;
    project.WriteRTFHeader(data);
    add(data.DataString());
    for (const TItem& item : project.Items) {
        TPrintfStringStream text;
        item.WriteRtf(text);
        add(text.DataString());
    }
    expected.remove(QLatin1Char(' '));
    struct Case {
        const char* name;
        bool landscape;
        int size;
        TRect margins;
    };
    const Case cases[] = {{"landscape", true, 9, {20, 20, 15, 20}},
                          {"13 pt", false, 13, {20, 20, 15, 20}},
                          {"margins", false, 11, {30, 10, 25, 40}}};
    // The charts as grey boxes: their own texts are another test's.
    struct TRestore {
        TDiagramDrawer Previous;
        ~TRestore() { SetDiagramDrawer(std::move(Previous)); }
    } restore{SetDiagramDrawer([](const TItem&, QWidget*, TCanvas& canvas, const TRect& rect) {
        canvas.SetBrushColor(RGB(128, 128, 128));
        canvas.FillRect(rect);
    })};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFontSetting font(TFontSetting::kReportFont);
        font.Size = c.size;
        font.Save(TFontSetting::kReportFont);
        const std::filesystem::path file = WorkFile(std::string(c.name) + ".pdf");
        PrintPdf(project, file, c.margins, c.landscape);
        const std::vector<TPdfPage> pages = ReadPdf(file);
        ASSERT_GT(pages.size(), 15u);
        QString printed;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const TPdfPage& page = pages[i];
            SCOPED_TRACE(i + 1);
            for (const TBox& box : page.Boxes) {
                EXPECT_TRUE(box.X0 >= 0 && box.Y0 >= 0 && box.X1 <= page.Width && box.Y1 <= page.Height)
                    << box.Word.toStdString();
                EXPECT_FALSE(Glued(box.Word)) << box.Word.toStdString();
            }
            // In the order drawn: the page number, the page's blocks, the
            // footer from the file name on. Above the file name stand the
            // footer's logo (236 pixels of 300 dpi) and 144 twips of space.
            ASSERT_FALSE(page.Boxes.empty());
            EXPECT_EQ(page.Boxes.front().Word, QString::number(i + 1));
            const auto footer = std::find_if(page.Boxes.begin(), page.Boxes.end(), [](const TBox& box) {
                return box.Word.endsWith(QStringLiteral("Kazánház.kvr"));
            });
            ASSERT_NE(footer, page.Boxes.end());
            const double footerTop = footer->Y0 - 236.0 / 300 * 72 - 7.2;
            for (auto box = page.Boxes.begin() + 1; box != footer; ++box) {
                EXPECT_LE(box->Y1, footerTop + 0.01) << box->Word.toStdString();
                printed += box->Word;
            }
        }
        EXPECT_EQ(printed.toStdString(), expected.toStdString());
    }
}
