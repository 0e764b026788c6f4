// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"

#include "BrowserWnd.h"
#include "MailBrowserApp.h"
#include "MessageListModel.h"
#include "MessageListView.h"

#include <QMenu>
#include <QtTest/QTest>

// Drives the browser for the tests over a real store on disk: message files go into the temporary
// directory, the browser opens through the View menu, and its list is read through the model and
// clicked through the viewport. Browser() is the way in for the line helpers, so a browser must be
// open before they are used. TearDown clears the pump clock first, as the application object
// outlives the test and would carry a test's clock into the next one.
void BrowserFixture::TearDown() {
    theApp().SetPumpClock({});
    AppFixture::TearDown();
}

void BrowserFixture::WriteMessage(const std::string& relative, const std::string& subject,
                                  const std::string& from, const std::string& to,
                                  const storewriter::Stamp& date) const {
    using namespace storewriter;
    // The body is the single word "Hello" in every message made here, so a search for anything
    // else finds none of them.
    WriteMessage(relative,
                 MakeMessage(Text(subject), {Text(from), Text("70000,1")},
                             {Text(to), Text("70000,2")}, date, BodyTextFromUtf8({"Hello"})));
}

void BrowserFixture::WriteMessage(const std::string& relative,
                                  const storewriter::Message& message) const {
    storewriter::WriteMessageFile(std::filesystem::path(m_dir.path().toStdString()) / relative,
                                  message);
}

CBrowserWnd& BrowserFixture::OpenBrowser() {
    CMainFrame& frame = Frame();
    ChooseItem(frame, frame.Menu(QStringLiteral("&View")), frame.CommandAction(ID_VIEW_BROWSER));
    return Browser();
}

CBrowserWnd& BrowserFixture::Browser() const {
    // Asked for anew on each call, so no pointer is kept to a browser that has since closed.
    CBrowserWnd* browser = Frame().BrowserWnd();
    if (browser == nullptr)
        throw std::logic_error("no browser is open");
    return *browser;
}

QStringList BrowserFixture::LineTexts() const {
    const CMessageListModel& model = *Browser().ListView()->Model();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row).data().toString());
    return texts;
}

int BrowserFixture::LineOf(const QString& text) const {
    const int index = static_cast<int>(LineTexts().indexOf(text));
    // EXPECT does not leave the function, so -1 still goes back to the caller.
    EXPECT_GE(index, 0) << "no line shows " << text.toStdString();
    return index;
}

void BrowserFixture::DoubleClickLine(int index) const {
    CMessageListView* view = Browser().ListView();
    // visualRect counts from the visible part of the list, so the line must be scrolled into view
    // before its centre is a place the mouse can reach.
    view->scrollTo(view->Model()->index(index));
    // As a real mouse does, the click goes to whatever lies over the line.
    QWidget* target = view->viewport();
    QPoint place = view->visualRect(view->Model()->index(index)).center();
    if (QWidget* above = target->childAt(place); above != nullptr) {
        // The place must be in the coordinates of the widget that gets the click.
        place = above->mapFrom(target, place);
        target = above;
    }
    QTest::mouseDClick(target, Qt::LeftButton, {}, place);
    Settle();
}

storewriter::Stamp Day(int year, int month, int day) {
    return storewriter::Stamp::At(year, month, day);
}
