// What a run does with mission items and challenge letters the hero picks up.
#pragma once

#include <string>

namespace bruvask {

// One mission item: counted (and the mission paid once on the last) only while a
// mission is active; one rolled before a cancel counts for nothing.
void PickUpMissionItem();
// A letter that stood for position index of the word: taken only while a challenge is
// active and when it is the next one needed.
void PickUpChallengeLetter(const std::string& value, int index);

}  // namespace bruvask
