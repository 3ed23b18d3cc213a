/*
 * Makes a test fail for a text id that the language table lacks, unless that test has excused it.
 * The check is registered before any test runs and is called as each run ends. It goes through the
 * ids the table reports as missing and the content fields marked as text ids.
 */
#include "support/game/text_ids.h"

#include <set>

#include "engine/content/content.h"
#include "engine/content/shape.h"
#include "game/core/language_config.h"
#include "support/runtime_fixture.h"

namespace {

// Keyed by test as well as by id, so an allowance ends with the test that gave it.
std::set<std::pair<const testing::TestInfo*, int>> allowed;

const testing::TestInfo* CurrentTest() {
    return testing::UnitTest::GetInstance()->current_test_info();
}

void ReportMissing(int id, std::string_view namedBy) {
    if (allowed.contains({CurrentTest(), id})) return;
    ADD_FAILURE() << namedBy << " names the text " << id << ", which the language table lacks";
}

void CheckField(const std::string& where, const Shape& shape, const void* value) {
    ASSERT_EQ(shape.kind, ShapeKind::Int) << where << ": a text id must be an int";
    const int id = *static_cast<const int*>(value);
    // Zero passes, so a field without a text needs no allowance.
    if (id != 0 && !LanguageConfig::It().HasKey(id)) ReportMissing(id, where);
}

const bool registered = RuntimeTest::CheckEveryRun([] {
    for (const int id : LanguageConfig::MissingTexts()) ReportMissing(id, "the game");
    Content::ForEachMarked(LanguageKeyAttribute, CheckField);
});

} // namespace

void AllowMissingText(int id) {
    allowed.emplace(CurrentTest(), id);
}
