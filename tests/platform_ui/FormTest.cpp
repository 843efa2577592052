/*
 * Exercises TForm's component registry, hints, look, help fields and ShowModal on a form built
 * from a generated UI plus objects created in code. Components are listed with setupUi's actions
 * first, then its widgets, then objects made in the constructor, and objects added later go to the
 * end. Lookup is by exact object name, optionally restricted to a class. The IComponent adapters a
 * form hands out lose their object when it is destroyed. ShowModal either runs a hook installed
 * with SetModalRunner or a real modal loop ended by bound buttons, closing or SetModalResult.
 */
#include "platform/ui/Form.h"

#include "platform/ui/FileDialogs.h"
#include "platform/ui/QtText.h"
#include "support/TestSupport.h"
#include "ui_TestForm.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A dialog as the program builds them: setupUi, then components made in code.
class TTestForm : public TForm {
public:
    // BindModalResult makes a click on OK or Cancel set the form's modal result, which ShowModal
    // then returns.
    explicit TTestForm(QWidget* owner = nullptr) : TForm(owner) {
        ui.setupUi(this);
        BindModalResult(*ui.OKButton, mrOk);
        BindModalResult(*ui.CancelButton, mrCancel);
        Named(new QAction(this), "CodeAction");
        Named(new QTimer(this), "Timer1");
        Named(new TOpenDialog(this), "OpenDialog");
        Named(new QMenu(this), "PopupMenu");
    }
    Ui::TestForm ui;

private:
    // Lookup matches objectName, so objects created in code need a name before anything can find
    // them.
    static void Named(QObject* object, const char* name) { object->setObjectName(QString::fromLatin1(name)); }
};

// Walks the engine-facing indexed interface, so the names come out in registry order.
std::vector<std::string> NamesOf(IForm& form) {
    std::vector<std::string> names;
    for (int i = 0, n = form.ComponentCount(); i < n; ++i) names.push_back(form.Component(i).Name());
    return names;
}

}  // namespace

TEST(Form, ComponentsInOrderFromSetupUiThenCode) {
    TTestForm form;
    EXPECT_EQ(form.Name(), "TestForm");
    // The literal is split because a hex escape takes every hex digit after it, and "b" and "a"
    // are hex digits.
    EXPECT_EQ(form.Caption(), "Pr\xF3" "ba ablak");
    // setupUi creates a form's actions before its widgets.
    EXPECT_EQ(NamesOf(form), (std::vector<std::string>{"HelpAction", "NameLabel", "NameEdit", "MediumType", "GroupBox1",
                                                       "WindCheck", "OKButton", "CancelButton", "CodeAction", "Timer1",
                                                       "OpenDialog", "PopupMenu"}));
    EXPECT_EQ(form.FindComponentObject("WindCheck"), form.ui.WindCheck);
    EXPECT_EQ(form.FindComponentObject("HelpAction"), form.ui.HelpAction);
    // FindComponentAs succeeds only when the object found by that name is of the requested class.
    EXPECT_NE(form.FindComponentAs<TOpenDialog>("OpenDialog"), nullptr);
    EXPECT_EQ(form.FindComponentAs<QAction>("OpenDialog"), nullptr);  // the class must fit
}

// Through IForm the form hands out IComponent adapters, and ClassName reports the object's Qt
// class name, including the program's own classes.
TEST(Form, FindComponentThroughTheEnginesInterface) {
    TTestForm form;
    IForm& engineView = form;
    IComponent* edit = engineView.FindComponent("NameEdit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Name(), "NameEdit");
    EXPECT_EQ(edit->ClassName(), "QLineEdit");
    EXPECT_EQ(engineView.FindComponent("CodeAction")->ClassName(), "QAction");
    EXPECT_EQ(engineView.FindComponent("OpenDialog")->ClassName(), "TOpenDialog");
    EXPECT_EQ(engineView.FindComponent("nameedit"), nullptr);  // names compare exactly
    EXPECT_EQ(engineView.FindComponent("Missing"), nullptr);
    EXPECT_EQ(engineView.FindComponent(""), nullptr);
    EXPECT_EQ(engineView.FindComponent("NameEdit"), edit);  // one adapter per object
}

// AddComponent puts an object at the end of the registry. Once the object is destroyed, its
// adapter stays callable but reports an empty name, and both lookup and the list drop it.
TEST(Form, AddedComponentsComeLastAndGoWithTheirObject) {
    TTestForm form;
    auto series = std::make_unique<QObject>();
    series->setObjectName("Series1");
    form.AddComponent(*series);
    EXPECT_EQ(NamesOf(form).back(), "Series1");
    IComponent* adapter = form.FindComponent("Series1");
    ASSERT_NE(adapter, nullptr);
    // Resetting the unique_ptr destroys the QObject while the adapter pointer is still held.
    series.reset();
    EXPECT_EQ(adapter->Name(), "");
    EXPECT_EQ(form.FindComponent("Series1"), nullptr);
    EXPECT_EQ(NamesOf(form).back(), "PopupMenu");

    // Deleting a widget made by setupUi removes it from lookup in the same way.
    delete form.ui.WindCheck;
    EXPECT_EQ(form.FindComponentObject("WindCheck"), nullptr);
}

// A form owned by another is registered in its owner under its own name, but its controls are not.
TEST(Form, AnOwnedFormIsAComponentButNotItsControls) {
    TMainWindowForm main;
    main.setObjectName("MainForm");
    auto* dialog = new TTestForm(&main);
    EXPECT_EQ(main.FindComponentObject("TestForm"), dialog);
    EXPECT_EQ(main.FindComponentObject("NameEdit"), nullptr);
    EXPECT_EQ(main.Name(), "MainForm");
}

// SetHint splits at the first bar into tooltip and status tip, and Hint returns the text exactly
// as given.
TEST(Form, HintSplitsIntoTooltipAndStatusText) {
    TTestForm form;
    form.SetHint("R\xF6vid|Hossz\xFA le\xEDr\xE1s");
    EXPECT_EQ(form.toolTip(), QString::fromUtf8("Rövid"));
    EXPECT_EQ(form.statusTip(), QString::fromUtf8("Hosszú leírás"));
    EXPECT_EQ(form.Hint(), "R\xF6vid|Hossz\xFA le\xEDr\xE1s");

    SetComponentHint(*form.ui.HelpAction, QString::fromUtf8("Névjegy"));  // no bar: both parts
    EXPECT_EQ(form.ui.HelpAction->toolTip(), QString::fromUtf8("Névjegy"));
    EXPECT_EQ(form.ui.HelpAction->statusTip(), QString::fromUtf8("Névjegy"));

    // Only the first bar splits, so the leading space and the later "|x" stay in the status tip.
    SetComponentHint(*form.ui.NameEdit, ToQString("Projekt adatok| Projekt adminisztrat\xEDv adatok|x"));
    EXPECT_EQ(form.ui.NameEdit->toolTip(), "Projekt adatok");
    EXPECT_EQ(form.ui.NameEdit->statusTip(), QString::fromUtf8(" Projekt adminisztratív adatok|x"));

    auto* menu = form.FindComponentAs<QMenu>("PopupMenu");
    SetComponentHint(*menu, ToQString("F\xE1jl|F\xE1jl m\xFBveletek"));
    // For a QMenu the status tip is set on its menuAction, and ComponentHint puts the two parts
    // back together with a bar. A component with no hint gives a null QString.
    EXPECT_EQ(menu->menuAction()->statusTip(), QString::fromUtf8("Fájl műveletek"));
    EXPECT_EQ(ComponentHint(*menu), QString::fromUtf8("Fájl|Fájl műveletek"));
    EXPECT_EQ(ComponentHint(*form.ui.OKButton), QString());
}

// Dialogs and main windows alike get the RGB 208/224/192 window colour and 11-pixel Arial, which
// their child widgets inherit.
TEST(Form, ColourAndElevenPixelArialForEveryWindow) {
    TTestForm dialog;
    TMainWindowForm main;
    for (QWidget* window : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(&main)}) {
        EXPECT_EQ(window->palette().color(QPalette::Window), QColor(208, 224, 192));
        EXPECT_EQ(window->font().family(), "Arial");
        EXPECT_EQ(window->font().pixelSize(), 11);  // a height of 11 pixels, not 11 points
    }
    EXPECT_EQ(dialog.ui.NameEdit->font().pixelSize(), 11);
    EXPECT_EQ(dialog.ui.WindCheck->palette().color(QPalette::Window), QColor(208, 224, 192));
}

TEST(Form, HelpFileAndContext) {
    TTestForm form;
    form.SetHelpFile("VALDORINE.hlp");
    form.SetHelpContext(100);
    EXPECT_EQ(form.HelpFile(), "VALDORINE.hlp");
    EXPECT_EQ(form.HelpContext(), 100);
}

// While a runner is installed, ShowModal returns the runner's result and stores it as ModalResult,
// except that mrNone becomes mrCancel.
TEST(Form, ShowModalThroughTheRunner) {
    TTestForm form;
    {
        const testing_support::ScopedHook scope(SetModalRunner, [](TForm& f) {
            EXPECT_EQ(f.Name(), "TestForm");
            // The OK click sets the result through BindModalResult before the runner reads it
            // back.
            static_cast<TTestForm&>(f).ui.OKButton->click();
            return f.ModalResult();
        });
        EXPECT_EQ(form.ShowModal(), mrOk);
        EXPECT_EQ(form.ModalResult(), mrOk);
    }
    {
        const testing_support::ScopedHook scope(SetModalRunner, [](TForm&) { return mrYes; });
        // mrYes equals 6, which the numeric comparison pins down.
        EXPECT_EQ(form.ShowModal(), 6);
        EXPECT_EQ(form.ModalResult(), mrYes);
    }
    {
        const testing_support::ScopedHook scope(SetModalRunner, [](TForm& f) {
            // reject() ends with mrCancel as the result.
            f.reject();
            return f.ModalResult();
        });
        EXPECT_EQ(form.ShowModal(), mrCancel);
    }
    {
        const testing_support::ScopedHook scope(SetModalRunner, [](TForm&) { return mrNone; });  // went away without a result
        EXPECT_EQ(form.ShowModal(), mrCancel);
    }
}

// With no runner installed, ShowModal runs a real modal loop; a zero-delay single shot fires
// inside that loop and ends it. Closing gives mrCancel, SetModalResult ends the loop with its
// value, and the form is hidden afterwards.
TEST(Form, ShowModalRunsAModalLoopEndedByButtonsOrClosing) {
    TTestForm form;
    QTimer::singleShot(0, &form, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &form);
        form.ui.OKButton->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    QTimer::singleShot(0, &form, [&] { form.SetModalResult(mrNo); });
    EXPECT_EQ(form.ShowModal(), mrNo);
    EXPECT_FALSE(form.isVisible());
}
