// The inline edit's placement and initial text, and the ways out besides
// Enter: Esc cancels whatever was typed, losing the focus commits a good
// date, drops a bad one and cancels a name.
#include <gtest/gtest.h>

#include "data/local_time.h"
#include "engine/engine_fixture.h"
#include "engine/inline_edit_field.h"
#include "state/list_entries.h"
#include "text/wide_text.h"

namespace {

// Puts the app directly into an open-edit state instead of clicking its way there, then checks
// either the field description computed for that state or what is left after one exit call. The
// fixture supplies a laid-out window and a custom April range. Each test opens an edit kind, sets
// the row, scroll or project id that kind needs, and makes its call. Loops over several kinds
// share one AppState, so the state a case may change is set again before the next.
class InlineEditTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        compute_layout(&app->layout, 144, 1.0f);
        app->tab = TAB_STATS;
        app->stats.period = PERIOD_CUSTOM;
        app->stats.range_from = days_from_civil(2024, 4, 1);
        app->stats.range_to = days_from_civil(2024, 4, 30);
    }
    // Sets only the kind, the rejection flag and the list. edit_row, list_scroll and
    // rename_project_id keep their earlier values, so a test that depends on them sets them
    // itself.
    void open_edit(int32_t kind) {
        app->edit_kind = kind;
        app->edit_invalid = 1;  // a previous rejection must not survive any way out
        app->list_open = kind == EDIT_NEW_PROJECT || kind == EDIT_RENAME_PROJECT ? 1 : 0;
        app->list_kind = LIST_PROJECT;
    }
};

// Compares edge by edge, so a failure names the edge that is off. The failure is reported at these
// lines, so a caller that loops needs a SCOPED_TRACE to tell its cases apart.
void expect_rect(Rect actual, Rect expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST_F(InlineEditTest, DatesOpenCentredInTheirFieldWithTheRangeDay) {
    struct Case {
        int32_t kind;
        // A pointer to member, because the rectangle is read from the fixture's computed layout
        // when the case runs.
        Rect Layout::*field;
        const char16_t* text;
    } cases[] = {
        {EDIT_RANGE_FROM, &Layout::from_rect, u"2024-04-01"},
        {EDIT_RANGE_TO, &Layout::to_rect, u"2024-04-30"},
    };
    for (const Case& c : cases) {
        open_edit(c.kind);
        InlineEditField field;
        inline_edit_field(app, &field);
        SCOPED_TRACE(c.kind);
        expect_rect(field.rect, edit_rect(&app->layout, app->layout.*c.field, true));
        EXPECT_EQ(text16(field.text), text16(c.text));
        // A date such as 2024-04-01 is exactly ten characters.
        EXPECT_EQ(field.limit, 10);
        EXPECT_EQ(field.centred, 1);
        EXPECT_EQ(field.font_height, 16);  // 14 * 1.125 = 15.75 at 144 DPI
    }
}

TEST_F(InlineEditTest, NamesOpenOverTheirListRowAsTheListIsScrolled) {
    // Only project 5 has a distinct name, so finding "Writing" proves the lookup went by id.
    for (int32_t id = 1; id <= 9; id++) add_project(id, id == 5 ? u"Writing" : u"Other");
    add_project(10, u"Gone", 1);
    // "No project", nine projects and "+ New project": 11 entries, 6 visible.
    open_edit(EDIT_RENAME_PROJECT);
    app->list_scroll = 2;
    app->edit_row = 5;  // entry 5 is project 5
    app->rename_project_id = 5;
    InlineEditField field;
    inline_edit_field(app, &field);
    // Entry 5 with the list scrolled by 2 is visible row 3.
    expect_rect(field.rect, edit_rect(&app->layout, list_row_rect(&app->layout, LIST_PROJECT, 6, 3), true));
    EXPECT_EQ(text16(field.text), u"Writing");
    EXPECT_EQ(field.limit, 40);
    EXPECT_EQ(field.centred, 0);

    // The row stays valid while its project id matches nothing; the text then falls back to the
    // name of the empty choice.
    app->rename_project_id = 77;  // vanished meanwhile
    inline_edit_field(app, &field);
    EXPECT_EQ(text16(field.text), u"No project");

    open_edit(EDIT_NEW_PROJECT);
    app->list_scroll = 0;
    app->edit_row = 10;
    inline_edit_field(app, &field);
    // The same field still held "No project", so this also proves that old text is cleared.
    EXPECT_EQ(text16(field.text), u"");
    // Unscrolled, entry 10 maps to row 10, past the six visible ones; the expected rectangle is
    // computed for that row as it is.
    expect_rect(field.rect, edit_rect(&app->layout, list_row_rect(&app->layout, LIST_PROJECT, 6, 10), true));
}

TEST_F(InlineEditTest, AShortListPlacesTheRowInTheListsOwnHeight) {
    add_project(1, u"Only");
    open_edit(EDIT_NEW_PROJECT);
    app->edit_row = 2;  // "No project", "Only", "+ New project"
    InlineEditField field;
    inline_edit_field(app, &field);
    // The third argument is the number of rows shown: three here, because the list has fewer
    // entries than the six it can show.
    expect_rect(field.rect, edit_rect(&app->layout, list_row_rect(&app->layout, LIST_PROJECT, 3, 2), true));
}

TEST_F(InlineEditTest, EscCancelsEveryKindAndIsNothingWithoutAnEdit) {
    for (int32_t kind : {EDIT_NEW_PROJECT, EDIT_RENAME_PROJECT, EDIT_RANGE_FROM, EDIT_RANGE_TO}) {
        open_edit(kind);
        // Opened for the date kinds too, so the check below proves the list closes whatever the
        // kind.
        app->list_open = 1;
        EXPECT_EQ(end_inline_edit(app), FX_CLOSE_EDIT | FX_REPAINT) << kind;
        EXPECT_EQ(app->edit_kind, EDIT_NONE);
        EXPECT_EQ(app->edit_invalid, 0);
        EXPECT_EQ(app->list_open, 0);
    }
    // The loop left no edit open, so the call must return no effects and leave an open list alone.
    app->list_open = 1;
    EXPECT_EQ(end_inline_edit(app), 0u);
    EXPECT_EQ(app->list_open, 1);
    EXPECT_EQ(app->stats.range_from, days_from_civil(2024, 4, 1));
}

// A press cancels a name but leaves its list for the press to act on; a
// date is left open for its loss of focus to commit.
TEST_F(InlineEditTest, APressEndsANameEditAndKeepsItsList) {
    for (int32_t kind : {EDIT_NEW_PROJECT, EDIT_RENAME_PROJECT, EDIT_RANGE_FROM, EDIT_RANGE_TO}) {
        open_edit(kind);
        app->list_open = kind == EDIT_NEW_PROJECT || kind == EDIT_RENAME_PROJECT ? 1 : 0;
        app->edit_invalid = 1;
        // Taken before the call; it selects the expected outcome in each check below.
        bool name = app->list_open == 1;
        EXPECT_EQ(end_name_edit_for_press(app), name ? FX_CLOSE_EDIT | FX_REPAINT : 0u) << kind;
        EXPECT_EQ(app->edit_kind, name ? EDIT_NONE : kind);
        EXPECT_EQ(app->edit_invalid, name ? 0 : 1);
        EXPECT_EQ(app->list_open, name ? 1 : 0);
        // Clears the date edit that the call leaves open; otherwise the last kind would still be
        // open for the final check after the loop.
        app->edit_kind = EDIT_NONE;
    }
    EXPECT_EQ(end_name_edit_for_press(app), 0u);
}

TEST_F(InlineEditTest, LosingTheFocusCommitsADateDropsABadOneAndCancelsAName) {
    // Keeps file access by the commits inside this test's temporary folder.
    use_data_folder();
    add_project(1, u"Writing");
    const DayNumber apr1 = days_from_civil(2024, 4, 1), apr10 = days_from_civil(2024, 4, 10),
                    apr20 = days_from_civil(2024, 4, 20), apr30 = days_from_civil(2024, 4, 30);
    struct Case {
        int32_t kind;
        const char16_t* text;
        DayNumber from_after, to_after;
    } cases[] = {
        {EDIT_RANGE_FROM, u"2024-04-10", apr10, apr30},
        {EDIT_RANGE_TO, u"2024-04-20", apr1, apr20},
        {EDIT_RANGE_FROM, u"2024-05-10", apr1, apr30},  // after the last day: dropped
        {EDIT_RANGE_TO, u"April", apr1, apr30},
        {EDIT_NEW_PROJECT, u"Reading", apr1, apr30},  // a valid name is still cancelled
        {EDIT_RENAME_PROJECT, u"Proofs", apr1, apr30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // An accepted date moves the range, so each case starts again from all of April;
        // 2024-05-10 is refused because it lies after April 30.
        app->stats.range_from = apr1;
        app->stats.range_to = apr30;
        open_edit(c.kind);
        app->rename_project_id = 1;
        Effects effects = on_edit_focus_lost(app, at_ms(0), c.text);
        // Masked, so further effect bits do not fail the case.
        EXPECT_EQ(effects & (FX_CLOSE_EDIT | FX_REPAINT), FX_CLOSE_EDIT | FX_REPAINT);
        EXPECT_EQ(app->edit_kind, EDIT_NONE);
        EXPECT_EQ(app->edit_invalid, 0);
        EXPECT_EQ(app->list_open, 0);
        EXPECT_EQ(app->stats.range_from, c.from_after);
        EXPECT_EQ(app->stats.range_to, c.to_after);
        EXPECT_EQ(app->projects.count, 1);
        EXPECT_EQ(text16(app->projects.items[0].name), u"Writing");
        // Drops any table a committed date computed before the next case starts.
        free_stats(&app->stats);
    }
    app->list_open = 1;
    // Even a valid date is ignored once no edit is open.
    EXPECT_EQ(on_edit_focus_lost(app, at_ms(0), u"2024-04-10"), 0u);
    EXPECT_EQ(app->list_open, 1);
}

}  // namespace
