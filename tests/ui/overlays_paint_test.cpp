// Overlays: what a frame gathers for the open list and the confirmation box,
// the ordered rectangles and texts both layers draw (pixel values worked out
// by hand at 96 DPI, where a design unit is 0.75 pixel, and at 144 DPI,
// 1.125 pixels), and the software fills of those rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/stats_model.h"
#include "state/app_state.h"
#include "state/list_entries.h"
#include "text/wide_text.h"
#include "ui/overlays_paint.h"
#include "ui/paint.h"

namespace {

// Follows overlay drawing through its stages: app state is gathered into a snapshot, the snapshot
// and the layout become an ordered array of ops, and the software renderer turns ops into pixels.
// Tests set fields of one shared static app record, so a changed DPI needs its layout computed
// before ops are built, and a changed field needs a new gather before it shows. The fixture clears
// the record before each test, but inside a loop a field keeps its value until a later case
// overwrites it. Helpers compare whole rectangles and turn text pointers into strings, a null
// becoming "(none)" so that a missing text fails a comparison instead of being dereferenced.
std::u16string text_of(const char16_t* text) { return text ? std::u16string(text) : u"(none)"; }

bool rects_equal(Rect a, Rect b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult has_rect(Rect actual, Rect expected) {
    // Returning an AssertionResult rather than a bool makes a failed EXPECT_TRUE print both
    // rectangles, edge by edge, in the order left, top, right, bottom.
    if (rects_equal(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect " << actual.left << "," << actual.top << "," << actual.right << ","
                                         << actual.bottom << " expected " << expected.left << "," << expected.top << ","
                                         << expected.right << "," << expected.bottom;
}

// Zeroed state means no list, no edit and no confirmation, so a test switches on only the overlays
// it needs. Projects are the one thing released explicitly: TearDown has to free them before the
// next SetUp wipes the record, or the pointers to them would be lost.
class Overlays : public ::testing::Test {
protected:
    static AppState app;  // large; static like the app's own record

    void SetUp() override {
        std::memset(&app, 0, sizeof app);
        // Hover holds an entry index, so the zero left by memset would mean the first entry is
        // hovered; -1 means none.
        app.list_hover = -1;
        // 96 DPI is the default for tests that check no second size. Tests that loop over DPIs
        // compute the layout again themselves.
        compute_layout(&app.layout, 96, 1.0f);
    }
    void TearDown() override { free_projects(&app.projects); }

    void add_project(int32_t id, const char16_t* name, int32_t deleted = 0) {
        Project* project = append_project(&app.projects);
        // ASSERT_NE can only be used in a function returning void, and on failure it leaves this
        // helper, not the calling test.
        ASSERT_NE(project, nullptr);
        project->id = id;
        project->deleted = deleted;
        text_copy(project->name, PROJECT_NAME_CAPACITY, name);
    }
    // Projects 1..count named "P1".."Pn".
    void add_projects(int32_t count) {
        for (int32_t i = 1; i <= count; i++) {
            // Builds a single digit, so count must stay at 9 or below; 10 would give the character
            // after '9'. Since "No project" is entry 0, project n is also entry n of the project
            // list, which the expected rows below rely on.
            char16_t name[8] = {u'P', (char16_t)(u'0' + i), 0};
            add_project(i, name);
        }
    }
    OverlaySnapshot gather() {
        // Left uninitialised on purpose of no test value: whatever a test reads from it must have
        // been written by the gather call.
        OverlaySnapshot snapshot;
        gather_overlays_snapshot(&app, &snapshot);
        return snapshot;
    }
    std::vector<OverlayOp> ops_of(const OverlaySnapshot& snapshot) {
        // The array is given full capacity first because overlay_ops writes through a bare
        // pointer; its returned count then trims the vector, so size() is the number of ops drawn.
        std::vector<OverlayOp> ops(OVERLAY_OP_CAPACITY);
        ops.resize((size_t)overlay_ops(&app.layout, &snapshot, ops.data()));
        return ops;
    }
};

AppState Overlays::app;

TEST_F(Overlays, NothingOpenDrawsNothing) {
    // With projects present, an empty result comes from the closed list and not from a lack of
    // entries.
    add_projects(2);
    OverlaySnapshot snapshot = gather();
    EXPECT_EQ(snapshot.selected_row, -1);
    EXPECT_EQ(snapshot.new_row, -1);
    EXPECT_EQ(snapshot.action_row, -1);
    EXPECT_EQ(snapshot.edit_row, -1);
    EXPECT_TRUE(ops_of(snapshot).empty());
}

// Which entries the six rows show and which rows are marked.
TEST_F(Overlays, ListRowsAndMarkers) {
    add_projects(8);
    add_project(9, u"Gone", 1);  // deleted: in no list
    // The first line of fields is input, the second the expected result. Scroll and hover count
    // entries, while the selected, new and action rows count visible rows from 0, with -1 for
    // none. Eight projects make entries 0 to 8 and "+ New project" entry 9, so scroll 4 shows
    // entries 4 to 9 and puts the new entry in row 5. A hovered entry 6 at scroll 2 is row 4.
    struct Case {
        int32_t kind, scroll, hover, selected;
        int32_t first_id, visible, selected_row, new_row, action_row;
        const char* what;
    } cases[] = {
        {LIST_PROJECT, 0, -1, 0, 0, 6, 0, -1, -1, "No project chosen: no action row"},
        {LIST_PROJECT, 0, -1, 3, 0, 6, 3, -1, 3, "actions on the chosen project"},
        {LIST_PROJECT, 2, -1, 3, 2, 6, 1, -1, 1, "scrolled by two: entries 2..7"},
        {LIST_PROJECT, 2, 6, 3, 2, 6, 1, -1, 4, "actions follow the hovered entry"},
        {LIST_PROJECT, 2, 0, 3, 2, 6, 1, -1, -1, "hovered entry scrolled out of view"},
        {LIST_PROJECT, 4, 9, 1, 4, 6, -1, 5, -1, "+ New project last; hovered, no actions"},
        {LIST_PERIOD, 3, 4, PERIOD_ALL_TIME, 3, 6, 4, -1, -1, "periods never have actions"},
        {LIST_REASSIGN + 2, 4, -1, 8, 4, 5, 4, -1, -1, "reassign list has no new entry"},
    };
    for (const Case& c : cases) {
        app.list_open = 1;
        app.list_kind = c.kind;
        app.list_scroll = c.scroll;
        app.list_hover = c.hover;
        // All three selections get the same value, so the list kind alone decides which one
        // applies. In the reassign case, project 8 at scroll 4 is row 4, and only five rows show
        // because the list ends at entry 8; a listed deleted project would make it six.
        app.current_project_id = c.selected;
        app.stats.period = c.selected;
        app.reassign_project_id = c.selected;
        OverlaySnapshot snapshot = gather();
        EXPECT_EQ(snapshot.list_kind, c.kind) << c.what;
        // Stops the test on a wrong count, since the loop below reads as many rows as the case
        // expects.
        ASSERT_EQ(snapshot.list_visible, c.visible) << c.what;
        EXPECT_EQ(snapshot.selected_row, c.selected_row) << c.what;
        EXPECT_EQ(snapshot.new_row, c.new_row) << c.what;
        EXPECT_EQ(snapshot.action_row, c.action_row) << c.what;
        for (int32_t k = 0; k < c.visible; k++) {
            const char16_t* text = nullptr;
            // Ties each row to list_entry, so the snapshot and the code that looks up entries must
            // agree on the order. The first_id check after the loop pins it to a fixed number as
            // well, in case both shift together.
            int32_t id = list_entry(&app, c.scroll + k, &text);
            EXPECT_EQ(snapshot.list_rows[k].id, id) << c.what << ", row " << k;
            EXPECT_EQ(text_of(snapshot.list_rows[k].text), text_of(text)) << c.what;
        }
        EXPECT_EQ(snapshot.list_rows[0].id, c.first_id) << c.what;
    }
}

TEST_F(Overlays, ListTextsAndColours) {
    add_project(4, u"Deep work");
    app.list_open = 1;
    app.list_kind = LIST_PROJECT;
    // With nothing hovered, the chosen project carries the action marks. It is entry 1, between
    // "No project" and "+ New project", so only the middle row gets four ops.
    app.current_project_id = 4;
    OverlaySnapshot snapshot = gather();
    ASSERT_EQ(snapshot.list_visible, 3);
    EXPECT_EQ(text_of(snapshot.list_rows[0].text), u"No project");
    EXPECT_EQ(text_of(snapshot.list_rows[1].text), u"Deep work");
    EXPECT_EQ(text_of(snapshot.list_rows[2].text), u"+ New project");
    EXPECT_EQ(snapshot.list_rows[2].id, ENTRY_NEW_PROJECT);

    std::vector<OverlayOp> ops = ops_of(snapshot);
    // Border, then per row: fill, [two marks], text.
    ASSERT_EQ(ops.size(), 1u + 2 + 4 + 2);
    EXPECT_EQ(ops[1].color, COLOR_PANEL);
    EXPECT_EQ(ops[2].color, COLOR_TEXT);
    EXPECT_EQ(ops[3].color, COLOR_LINE);  // the chosen project's row
    EXPECT_EQ(ops[4].kind, OVERLAY_MARK);
    EXPECT_EQ(ops[4].mark, MARK_RENAME);
    EXPECT_EQ(ops[5].kind, OVERLAY_MARK);
    EXPECT_EQ(ops[5].mark, MARK_DELETE);
    EXPECT_EQ(ops[4].color, COLOR_TEXT_DIM);
    EXPECT_EQ(ops[5].back, COLOR_LINE);  // over the chosen row's colour
    EXPECT_EQ(text_of(ops[6].text), u"Deep work");
    EXPECT_EQ(ops[6].align, OVERLAY_ALIGN_ELLIPSIS);
    EXPECT_EQ(ops[6].font, OVERLAY_FONT_BODY);
    EXPECT_EQ(ops[7].color, COLOR_PANEL);
    EXPECT_EQ(text_of(ops[8].text), u"+ New project");
    EXPECT_EQ(ops[8].color, COLOR_ACCENT);
}

// Project list with five entries, the action row at row 1.
TEST_F(Overlays, ListGeometryAt96And144Dpi) {
    // Expected pixels come from rounding design units. At 96 DPI a row is 28 * 0.75 = 21 high, so
    // five rows from 127 end at 232 and the border, one pixel out, at 233. Row 1's text ends at
    // 201 - 2 * 18 - 6 = 159, clear of both action cells, while row 0's runs on to 195. At 144 DPI
    // 31.5 rounds up to 32, so the rows end at 350, but the border stays one pixel wide.
    struct Case {
        int32_t dpi;
        Rect border, row0, row1, rename, remove, text0, text1;
    } cases[] = {
        // left R(91.5), right R(267.5), top R(167) + 2, rows R(28), cells R(24),
        // text inset R(10) left, R(8) right.
        {96,
         {68, 126, 202, 233},
         {69, 127, 201, 148},
         {69, 148, 201, 169},
         {165, 148, 183, 169},
         {183, 148, 201, 169},
         {77, 127, 195, 148},
         {77, 148, 159, 169}},
        {144,
         {102, 189, 302, 351},
         {103, 190, 301, 222},
         {103, 222, 301, 254},
         {247, 222, 274, 254},
         {274, 222, 301, 254},
         {114, 190, 292, 222},
         {114, 222, 238, 254}},
    };
    add_projects(3);
    for (const Case& c : cases) {
        compute_layout(&app.layout, c.dpi, 1.0f);
        app.list_open = 1;
        app.list_kind = LIST_PROJECT;
        app.list_hover = 1;
        // The snapshot is a temporary that is gone after this line. The checks below read only
        // kinds, colours and rectangles, never the texts the ops point to.
        std::vector<OverlayOp> ops = ops_of(gather());
        ASSERT_EQ(ops.size(), 1u + 5 * 2 + 2) << c.dpi;
        EXPECT_EQ(ops[0].kind, OVERLAY_FILL);
        EXPECT_EQ(ops[0].color, COLOR_LINE);
        EXPECT_TRUE(has_rect(ops[0].rect, c.border)) << c.dpi << " border";
        EXPECT_TRUE(has_rect(ops[1].rect, c.row0)) << c.dpi << " row 0";
        EXPECT_TRUE(has_rect(ops[2].rect, c.text0)) << c.dpi << " text 0";
        EXPECT_TRUE(has_rect(ops[3].rect, c.row1)) << c.dpi << " row 1";
        EXPECT_TRUE(has_rect(ops[4].rect, c.rename)) << c.dpi << " rename cell";
        EXPECT_TRUE(has_rect(ops[5].rect, c.remove)) << c.dpi << " delete cell";
        EXPECT_TRUE(has_rect(ops[6].rect, c.text1)) << c.dpi << " text 1";
    }
}

TEST_F(Overlays, EditFrame) {
    // For a range edit the field is the date's own rectangle and the frame grows 2 pixels
    // outwards; for a project name the frame is the row itself and the field shrinks 2 pixels
    // inwards. Entry 6 at scroll 1 is visible row 5, so at 144 DPI its frame starts at 190 + 5 *
    // 32 = 350.
    struct Case {
        int32_t dpi, kind, invalid, scroll, row;
        Rect frame, field;
        Color frame_color;
    } cases[] = {
        // from_rect R(56), R(74), R(162), R(100), to_rect R(192), ..., R(298);
        // the frame is R(2) wider.
        {96, EDIT_RANGE_FROM, 0, 0, 0, {40, 54, 124, 77}, {42, 56, 122, 75}, COLOR_ACCENT},
        {96, EDIT_RANGE_FROM, 1, 0, 0, {40, 54, 124, 77}, {42, 56, 122, 75}, COLOR_ERROR},
        {144, EDIT_RANGE_TO, 1, 0, 0, {214, 81, 337, 115}, {216, 83, 335, 113}, COLOR_ERROR},
        // Entry 3 with the list scrolled by 1: visible row 2 of six. A name's
        // frame lies within its row, never over the rows around it.
        {96, EDIT_RENAME_PROJECT, 1, 1, 3, {69, 169, 201, 190}, {71, 171, 199, 188}, COLOR_ERROR},
        {144, EDIT_NEW_PROJECT, 0, 1, 6, {103, 350, 301, 382}, {105, 352, 299, 380}, COLOR_ACCENT},
    };
    add_projects(6);
    for (const Case& c : cases) {
        compute_layout(&app.layout, c.dpi, 1.0f);
        app.edit_kind = c.kind;
        app.edit_invalid = c.invalid;
        // Name edits sit on a list row and need the list open; range edits are drawn without it.
        // Setting this for each case also closes the list again when a range case follows.
        app.list_open = c.kind == EDIT_NEW_PROJECT || c.kind == EDIT_RENAME_PROJECT;
        app.list_kind = LIST_PROJECT;
        app.list_scroll = c.scroll;
        app.edit_row = c.row;
        OverlaySnapshot snapshot = gather();
        std::vector<OverlayOp> ops = ops_of(snapshot);
        ASSERT_GE(ops.size(), 2u);
        // The edit's two ops come after any list ops, and no confirmation is open here, so they
        // are the last two whatever the list's length. The frame precedes the field because the
        // field is filled over its middle.
        const OverlayOp* frame = &ops[ops.size() - 2];
        const OverlayOp* field = &ops[ops.size() - 1];
        EXPECT_TRUE(has_rect(frame->rect, c.frame)) << c.dpi << " kind " << c.kind;
        EXPECT_EQ(frame->color, c.frame_color) << c.dpi << " kind " << c.kind;
        EXPECT_TRUE(has_rect(field->rect, c.field)) << c.dpi << " kind " << c.kind;
        EXPECT_EQ(field->color, COLOR_BG);
        EXPECT_EQ(field->kind, OVERLAY_FILL);
    }
}

TEST_F(Overlays, ConfirmationTexts) {
    add_project(3, u"Deep work");
    add_project(5, u"An exceptionally long project name here!");  // 40 units
    add_project(6, u"Old", 1);
    // The name is looked up by id even for a deleted project (6), and an id that matches nothing
    // (42) falls back to "No project". The 40 unit name has to reach the body uncut, with the
    // words after it intact.
    struct Case {
        int32_t kind, project;
        const char16_t *title, *body, *ok;
    } cases[] = {
        {CONFIRM_QUIT, 0, u"Quit Quorimo", u"A Round is in progress \u2014 quit? Minutes done are saved.", u"Quit"},
        {CONFIRM_DELETE_PROJECT, 3, u"Delete project", u"Delete 'Deep work'? Its stats are kept.", u"Delete"},
        {CONFIRM_DELETE_PROJECT, 5, u"Delete project",
         u"Delete 'An exceptionally long project name here!'? Its stats are kept.", u"Delete"},
        {CONFIRM_DELETE_PROJECT, 6, u"Delete project", u"Delete 'Old'? Its stats are kept.", u"Delete"},
        {CONFIRM_DELETE_PROJECT, 42, u"Delete project", u"Delete 'No project'? Its stats are kept.", u"Delete"},
    };
    for (const Case& c : cases) {
        app.confirm_kind = c.kind;
        app.delete_project_id = c.project;
        OverlaySnapshot snapshot = gather();
        EXPECT_EQ(text_of(snapshot.confirm_title), text_of(c.title));
        EXPECT_EQ(text_of(snapshot.confirm_body), text_of(c.body));
        EXPECT_EQ(text_of(snapshot.confirm_ok_label), text_of(c.ok));
        EXPECT_EQ(text_of(snapshot.confirm_cancel_label), u"Cancel");
    }
}

TEST_F(Overlays, ConfirmationBoxAt96And144Dpi) {
    struct Case {
        int32_t dpi;
        Rect border, box, title, body, ok, cancel;
    } cases[] = {
        {96,
         {22, 82, 248, 204},
         {23, 83, 247, 203},
         {35, 94, 235, 114},
         {35, 120, 235, 159},
         {35, 165, 129, 192},
         {140, 165, 235, 192}},
        {144,
         {33, 123, 371, 305},
         {34, 124, 370, 304},
         {52, 140, 352, 169},
         {52, 178, 352, 239},
         {52, 248, 194, 288},
         {210, 248, 352, 288}},
    };
    for (const Case& c : cases) {
        compute_layout(&app.layout, c.dpi, 1.0f);
        app.confirm_kind = CONFIRM_QUIT;
        OverlaySnapshot snapshot = gather();
        std::vector<OverlayOp> ops = ops_of(snapshot);
        // Must hold before the loop, which indexes the eight expected entries by the op's number.
        ASSERT_EQ(ops.size(), 8u);
        // Both button fills come before both labels, and each label uses its button's whole
        // rectangle and is centred in it. The body is compared with the snapshot's own text, as
        // its wording is checked in the test above.
        struct Expected {
            int32_t kind;
            Rect rect;
            Color color;
            const char16_t* text;
            int32_t font, align;
        } expected[] = {
            {OVERLAY_FILL, c.border, COLOR_LINE, nullptr, 0, 0},
            {OVERLAY_FILL, c.box, COLOR_PANEL, nullptr, 0, 0},
            {OVERLAY_TEXT, c.title, COLOR_TEXT, u"Quit Quorimo", OVERLAY_FONT_TITLE, OVERLAY_ALIGN_LEFT},
            {OVERLAY_TEXT, c.body, COLOR_TEXT_DIM, snapshot.confirm_body, OVERLAY_FONT_BODY, OVERLAY_ALIGN_WRAP},
            {OVERLAY_FILL, c.ok, COLOR_ACCENT, nullptr, 0, 0},
            {OVERLAY_FILL, c.cancel, COLOR_LINE, nullptr, 0, 0},
            {OVERLAY_TEXT, c.ok, COLOR_BG, u"Quit", OVERLAY_FONT_BODY, OVERLAY_ALIGN_CENTRE},
            {OVERLAY_TEXT, c.cancel, COLOR_TEXT, u"Cancel", OVERLAY_FONT_BODY, OVERLAY_ALIGN_CENTRE},
        };
        for (size_t i = 0; i < ops.size(); i++) {
            EXPECT_EQ(ops[i].kind, expected[i].kind) << c.dpi << " op " << i;
            EXPECT_TRUE(has_rect(ops[i].rect, expected[i].rect)) << c.dpi << " op " << i;
            EXPECT_EQ(ops[i].color, expected[i].color) << c.dpi << " op " << i;
            // Font and alignment have no meaning for a fill, so the zeros in those expected
            // entries are never compared.
            if (expected[i].kind != OVERLAY_TEXT) continue;
            EXPECT_EQ(text_of(ops[i].text), text_of(expected[i].text)) << c.dpi << " op " << i;
            EXPECT_EQ(ops[i].font, expected[i].font) << c.dpi << " op " << i;
            EXPECT_EQ(ops[i].align, expected[i].align) << c.dpi << " op " << i;
        }
    }
}

// The list, the edit frame over its row and the box over both, drawn in
// that order; nothing outside the canvas is touched.
// The rename and delete marks are drawn, not a symbol font's glyphs: the
// pencil inks the cell's middle, the cross its middle and its corners'
// diagonals, and neither reaches the cell's edges.
TEST_F(Overlays, TheListsActionMarksAreDrawnInTheirCells) {
    for (int32_t dpi : {96, 144}) {
        compute_layout(&app.layout, dpi, 1.0f);
        float u = app.layout.unit;
        for (int32_t mark : {MARK_RENAME, MARK_DELETE}) {
            int32_t w = app.layout.list_action_width;
            // The values follow the member order of OverlayOp, so reordering its fields would
            // change what this op means. The cell starts at 10,10 on a canvas 20 pixels larger
            // than the cell, leaving a 10 pixel margin all round that shows any drawing outside
            // it.
            OverlayOp op{OVERLAY_MARK, Rect{10, 10, 10 + w, 10 + w}, COLOR_TEXT_DIM, 0, 0, nullptr, mark, COLOR_PANEL};
            std::vector<uint32_t> pixels((size_t)(w + 20) * (size_t)(w + 20), COLOR_BG);
            Canvas canvas = {pixels.data(), w + 20, w + 20};
            render_overlay_mark(&canvas, &op, 0, 0, u);
            // Coordinates are cut to whole pixels. At 144 DPI the cell is 27 wide, so its centre
            // 23.5 reads pixel 23.
            auto at = [&](float x, float y) { return pixels[(size_t)y * (size_t)(w + 20) + (size_t)x]; };
            float c = 10.0f + (float)w * 0.5f;
            EXPECT_NE(at(c, c), COLOR_PANEL | 0xFF000000u) << dpi << " mark " << mark;
            // One pixel in from the corner the cell must show the op's back colour, not the canvas
            // colour: the mark paints its own background and its strokes stay short of the corner.
            // The OR sets the alpha byte to opaque for the comparison.
            EXPECT_EQ(at(11, 11), COLOR_PANEL | 0xFF000000u) << dpi << " mark " << mark;
            EXPECT_EQ(at(9, 9), COLOR_BG) << "outside the cell";
            if (mark == MARK_DELETE) {
                EXPECT_NE(at(c - 3.0f * u, c - 3.0f * u), COLOR_PANEL | 0xFF000000u) << dpi;
                EXPECT_NE(at(c + 3.0f * u, c - 3.0f * u), COLOR_PANEL | 0xFF000000u) << dpi;
            } else {
                // The pencil's point is at the lower left, as y grows downwards. At 96 DPI the
                // centre is 19 and 3.5 units are 2.625 pixels, so this reads pixel 16,21.
                EXPECT_NE(at(c - 3.5f * u, c + 3.5f * u), COLOR_PANEL | 0xFF000000u) << dpi << " the point";
            }
        }
    }
}

// Samples pixels at the edges of each fill, where an error of one pixel or a wrong order would
// show. The confirmation is then drawn onto the same, uncleared canvas with the list and edit
// still open, so it has to cover them.
TEST_F(Overlays, SoftwareFillsInOrder) {
    add_projects(2);
    app.list_open = 1;
    app.list_kind = LIST_PROJECT;
    app.edit_kind = EDIT_RENAME_PROJECT;
    app.edit_invalid = 1;
    app.edit_row = 1;
    PaintSnapshot snapshot;
    // Only the overlay part is gathered, so the rest of the snapshot is zeroed instead of holding
    // stray values.
    std::memset(&snapshot, 0, sizeof snapshot);
    gather_overlays_snapshot(&app, &snapshot.overlays);

    const int32_t width = app.layout.client_width, height = app.layout.client_height;
    std::vector<uint32_t> pixels((size_t)(width * height), COLOR_BG);
    Canvas canvas = {pixels.data(), width, height};
    render_overlays_software(&app, &snapshot, &canvas);
    auto at = [&](int32_t x, int32_t y) { return pixels[(size_t)(y * width + x)]; };
    // 96 DPI: list 69..201 x 127..211, rows of 21; row 1 edited.
    EXPECT_EQ(at(68, 126), COLOR_LINE);  // border corner
    EXPECT_EQ(at(67, 126), COLOR_BG);
    EXPECT_EQ(at(100, 130), COLOR_LINE);  // row 0, "No project" chosen
    EXPECT_EQ(at(69, 148), COLOR_ERROR);  // frame, the 2 outer pixels of row 1
    EXPECT_EQ(at(71, 150), COLOR_BG);     // the edit's dark field
    EXPECT_EQ(at(198, 166), COLOR_BG);
    EXPECT_EQ(at(200, 168), COLOR_ERROR);
    EXPECT_EQ(at(200, 169), COLOR_PANEL);  // row 2 untouched
    EXPECT_EQ(at(100, 147), COLOR_LINE);   // row 0 untouched
    EXPECT_EQ(at(100, 190), COLOR_PANEL);  // row 3, "+ New project"
    EXPECT_EQ(at(100, 212), COLOR_BG);     // below the list's border

    app.confirm_kind = CONFIRM_DELETE_PROJECT;
    gather_overlays_snapshot(&app, &snapshot.overlays);
    render_overlays_software(&app, &snapshot, &canvas);
    EXPECT_EQ(at(100, 150), COLOR_PANEL);  // the box covers the edit frame
    EXPECT_EQ(at(35, 165), COLOR_ACCENT);  // confirm button
    EXPECT_EQ(at(234, 191), COLOR_LINE);   // cancel button
    EXPECT_EQ(at(22, 82), COLOR_LINE);     // box border
    EXPECT_EQ(at(21, 82), COLOR_BG);

    // A canvas smaller than the overlays is filled only where they overlap.
    std::vector<uint32_t> small((size_t)(40 * 100) + 16, 0);
    Canvas clipped = {small.data(), 40, 100};
    render_overlays_software(&app, &snapshot, &clipped);
    EXPECT_EQ(small[(size_t)(99 * 40 + 39)], COLOR_PANEL);  // inside the box
    EXPECT_EQ(small[0], 0u);
    for (size_t i = (size_t)(40 * 100); i < small.size(); i++) EXPECT_EQ(small[i], 0u);
}

}  // namespace
