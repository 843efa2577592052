/*
 * Tests the shell and help layer. ShellAddress turns text into a URL only for web and mail
 * addresses, and an invalid URL means refusal. HelpPage maps help commands to HTML pages in a
 * "help" folder beside the help file. ShellOpen, HelpCommand and a form's F1 key go through an
 * open-URL hook that OpenedUrls records. A help opener that fails after starting reports the page
 * through a failure handler. Tests that change the application help file put the previous one back
 * at the end.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Help.h"
#include "platform/ui/Shell.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Replaces the URL opener for its lifetime with a hook that records each URL and reports success,
// so tests can count opens without starting a program.
class OpenedUrls {
public:
    std::vector<QUrl> Urls;

private:
    // Declared after Urls, so the vector exists before the hook that fills it is installed, and
    // the hook is removed before the vector is destroyed.
    testing_support::ScopedHook<OpenUrlHook> hook_{SetOpenUrlHook, [this](const QUrl& url) {
                                                        Urls.push_back(url);
                                                        return true;
                                                    }};
};

}  // namespace

TEST(Shell, OnlyWebAndMailAddressesOpen) {
    EXPECT_EQ(ShellAddress(QStringLiteral("www.lumivar.example")), QUrl(QStringLiteral("http://www.lumivar.example")));
    EXPECT_EQ(ShellAddress(QStringLiteral("https://lumivar.example/a?b=1")),
              QUrl(QStringLiteral("https://lumivar.example/a?b=1")));
    // Upper-case input is accepted, and the scheme comes back lower-case.
    EXPECT_EQ(ShellAddress(QStringLiteral("HTTP://LUMIVAR.EXAMPLE")).scheme(), QStringLiteral("http"));
    EXPECT_EQ(ShellAddress(QStringLiteral("mailto:info@lumivar.example")),
              QUrl(QStringLiteral("mailto:info@lumivar.example")));
    for (const char* refused : {"file:///etc/passwd", "/bin/sh", "C:\\Windows\\notepad.exe", "javascript:alert(1)",
                                "mailto:nobody", "http://", "", "lumivar.example", "www.a b.example",
                                "ftp://lumivar.example"}) {
        EXPECT_FALSE(ShellAddress(QString::fromLatin1(refused)).isValid()) << refused;
    }
    OpenedUrls opened;
    // "/bin/sh" is refused before the hook is reached, so only the www address is recorded.
    EXPECT_FALSE(ShellOpen(QStringLiteral("/bin/sh")));
    EXPECT_TRUE(ShellOpen(QStringLiteral("www.lumivar.example")));
    ASSERT_EQ(opened.Urls.size(), 1u);
}

TEST(Help, CommandsMapToPagesBesideTheHelpFile) {
    const std::filesystem::path file = "/opt/valdorine/VALDORINE.hlp";
    // A context number gives "<number>.html" in the help folder; contents, partial key and
    // help-on-help map to fixed page names.
    EXPECT_EQ(HelpPage(file, HELP_CONTEXT, 100), "/opt/valdorine/help/100.html");
    EXPECT_EQ(HelpPage(file, HELP_CONTENTS, 0), "/opt/valdorine/help/contents.html");
    EXPECT_EQ(HelpPage(file, HELP_PARTIALKEY, 0), "/opt/valdorine/help/keywords.html");
    EXPECT_EQ(HelpPage(file, HELP_HELPONHELP, 0), "/opt/valdorine/help/using-help.html");
    // A negative context and command 2 have no page, returned as an empty path.
    EXPECT_TRUE(HelpPage(file, HELP_CONTEXT, -1).empty());
    EXPECT_TRUE(HelpPage(file, 2, 0).empty());  // HELP_QUIT: no page
}

TEST(Help, OnlyExistingPagesOpenAndF1UsesTheFormsContext) {
    testing_support::TempDir dir;
    testing_support::WriteFile(dir.Path() / "help" / "100.html", "<html></html>");
    OpenedUrls opened;
    const auto previousFile = ApplicationHelpFile();
    SetApplicationHelpFile(dir.Path() / "VALDORINE.hlp");
    EXPECT_TRUE(HelpCommand(HELP_CONTEXT, 100));
    // Only 100.html exists, so context 101 and the contents page return false and open nothing,
    // leaving one recorded URL.
    EXPECT_FALSE(HelpCommand(HELP_CONTEXT, 101));
    EXPECT_FALSE(HelpCommand(HELP_CONTENTS, 0));
    ASSERT_EQ(opened.Urls.size(), 1u);
    EXPECT_EQ(opened.Urls[0], QUrl::fromLocalFile(QString::fromStdString((dir.Path() / "help" / "100.html").string())));

    TForm form;
    // Before a help context is set, ShowHelp opens nothing and returns false.
    EXPECT_FALSE(form.ShowHelp());  // no context
    form.SetHelpContext(100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // F1 on the active form opens its context-100 page, the second recorded URL.
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(opened.Urls.size(), 2u);
    testing_support::TempDir other;
    form.SetHelpFile(other.Path().string() + "/OTHER.hlp");  // a form's own file, whose folder has no pages
    EXPECT_FALSE(form.ShowHelp());
    form.SetHelpFile("OTHER.hlp");  // beside the application's: its pages
    EXPECT_TRUE(form.ShowHelp());
    SetApplicationHelpFile(previousFile);
}

TEST(Help, AFailingOpenerReportsThePage) {
    testing_support::TempDir dir;
    const std::filesystem::path page = dir.Path() / "help" / "contents.html";
    testing_support::WriteFile(page, "<html></html>");
    const auto previousFile = ApplicationHelpFile();
    SetApplicationHelpFile(dir.Path() / "VALDORINE.hlp");
    std::vector<std::filesystem::path> failed;
    // Collects each page whose opener failed; the handler is removed when the test ends.
    const testing_support::ScopedHook handler(SetHelpFailureHandler,
                                              [&](const std::filesystem::path& p) { failed.push_back(p); });
    const QString url = QUrl::fromLocalFile(QString::fromStdString(page.string())).toString();

    // Each case sets the opener: a missing opener program and exit code 3 must report the page
    // once, and exit code 0 must report nothing.
    const struct {
        const char* name;
        int exitCode;
        bool fails;
    } cases[] = {{"missing", testing_support::ScopedUrlOpener::kMissing, true},
                 {"exits with 3", 3, true},
                 {"exits with 0", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failed.clear();
        testing_support::ScopedUrlOpener opener(c.exitCode);
        // HelpCommand returns true as soon as the opener is started, whatever the opener later
        // returns.
        EXPECT_TRUE(HelpCommand(HELP_CONTENTS, 0));
        // Started, not waited for: the outcome arrives through the event loop.
        ASSERT_TRUE(QTest::qWaitFor([] { return qApp->findChildren<QProcess*>().isEmpty(); },
                                    testing_support::kEventWaitMs));
        EXPECT_EQ(failed, c.fails ? std::vector<std::filesystem::path>{page} : std::vector<std::filesystem::path>{});
        // A missing opener writes no log, so only openers that ran are checked; they must receive
        // the page's file URL followed by a newline.
        if (c.exitCode != testing_support::ScopedUrlOpener::kMissing) {
            EXPECT_EQ(QString::fromStdString(opener.Log()), url + QStringLiteral("\n"));
        }
    }
    SetApplicationHelpFile(previousFile);
}
