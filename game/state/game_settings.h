// Build settings of the game: values a release may change without touching the code
// that uses them.
#pragma once

#include <string_view>

namespace bruvask::settings {

// Key of the enciphered copies until the start-up load binds the key to the device.
// Every character must be in the cipher alphabet (checked at compile time where used).
inline constexpr std::string_view kInitialCipherKey = "b7Ru;x";

// The store page of this application: the store's link prefix followed by its identifier.
inline constexpr std::string_view kStoreLinkPrefix = "https://play.google.com/store/apps/details?id=";
inline constexpr std::string_view kApplicationId = "com.bruvask.runner";

// Advert unit identifiers, one per kind, as the advert network issues them. The house
// provider accepts any; a network build sets its own.
inline constexpr std::string_view kBannerUnitId = "bruvask-house-banner";
inline constexpr std::string_view kInterstitialUnitId = "bruvask-house-interstitial";
inline constexpr std::string_view kRewardedUnitId = "bruvask-house-rewarded";

}  // namespace bruvask::settings

namespace bruvask::settings {

// The privacy-policy page the settings box links to.
inline constexpr std::string_view kPrivacyPolicyUrl = "https://bruvask.example.org/privacy";

}  // namespace bruvask::settings
