/*
 * Checks the order in which sounds are made, first against the sound table and then against a
 * running headless game. The first test takes the order as a rearrangement of all the sounds,
 * split at the number of effects. The second starts the game and clicks its arcade button, to see
 * that the two tunes right behind that split are the ones really played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sound/making_order.hpp"
#include "platform/sound/sound_table.hpp"
#include "temp_dir.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

using synth::SoundId;

TEST(MakingOrder, EverySoundOnceTheEffectsFirstThenTheTitlesTuneAndTheOneAfterIt) {
  const std::vector<SoundId> order = synth::makingOrder();
  std::vector<SoundId> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  const auto all = synth::allSounds();
  // Comparing whole vectors catches a missing, extra or doubled sound at once. Only the made order
  // is sorted here, so allSounds() has to come in ascending order itself.
  EXPECT_EQ(sorted, std::vector<SoundId>(all.begin(), all.end()));

  const auto effects = static_cast<std::size_t>(std::count_if(synth::soundTable().begin(), synth::soundTable().end(),
      [](const synth::SoundDef& d) { return d.kind == synth::SoundKind::Effect; }));
  ASSERT_GT(effects, 0u);
  // Keeps the lookups at effects and effects + 1 further down inside the vector.
  ASSERT_GE(order.size(), effects + 2);
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(synth::soundDef(order[i]).kind == synth::SoundKind::Effect, i < effects) << synth::soundName(order[i]);
  }
  EXPECT_EQ(order[effects], synth::kTitleTune);
  EXPECT_EQ(order[effects + 1], synth::kAfterTitleTune);
}

// The tunes made first are the ones the game plays first: the title's, and
// the one of the screen its arcade button opens.
TEST(MakingOrder, TheTunesMadeFirstAreTheOnesTheGameStartsWith) {
  TempDir dir;
  HeadlessGame d{dir.path()};
  d.start();
  const std::vector<SoundEvent> playing = d.sounds().playingSinceStop();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].name, synth::soundName(synth::kTitleTune));
  const DisplayObject* arcade = d.find("btn_arcade");
  ASSERT_NE(arcade, nullptr);
  d.click(*arcade);
  EXPECT_TRUE(d.sounds().startedSinceStop(std::string(synth::soundName(synth::kAfterTitleTune))));
}

}  // namespace
}  // namespace vh
