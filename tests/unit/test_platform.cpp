/*
 * Checks the services that game code reaches through Platform: dates and clocks, ads, analytics,
 * remote config, sharing, notifications and web requests. The scripted ads, analytics and remote
 * config queue their answers and deliver them from Advance, so a test makes a request, advances
 * time, then reads what arrived; Advance(0) delivers what is due without moving the clock. Real
 * HTTP requests run against a local server that a fixture starts on its own thread and joins
 * again. The date tests use fixed instants, and the scripted clocks start at 2026-01-15 10:00:00.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

// A text that does not parse is recorded as a failure without ending the test, and a default
// DateTime lets the caller carry on.
DateTime At(const char* text) {
  auto d = DateTime::Parse(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d.value_or(DateTime());
}

}  // namespace

// ---------------------------------------------------------------- DateTime

TEST(DateTimeTest, KnownTicksAndCalendarParts) {
  struct Case {
    const char* text;
    // Ticks are units of 100 ns counted from the start of year 1. The 1970 row is 719,162 days ×
    // 864,000,000,000 ticks per day.
    int64_t ticks;
    // Counted from 1, so February 29 is 31 + 29 = 60.
    int dayOfYear;
    DayOfWeek dow;
  };
  const Case cases[] = {
      {"0001-01-01 00:00:00", 0, 1, DayOfWeek::Monday},
      {"1970-01-01 00:00:00", 621355968000000000, 1, DayOfWeek::Thursday},
      {"2024-02-29 23:59:59", 638448479990000000, 60, DayOfWeek::Thursday},
      {"2026-01-15 10:00:00", 639040680000000000, 15, DayOfWeek::Thursday},
      {"9999-12-31 23:59:59", 3155378975990000000, 365, DayOfWeek::Friday},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime d = At(c.text);
    EXPECT_EQ(d.Ticks(), c.ticks);
    EXPECT_EQ(d.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(d.GetDayOfWeek(), c.dow);
    EXPECT_EQ(d.ToString(), c.text);
    // Goes the other way, from raw ticks to text, so an error shared by parsing and Ticks() cannot
    // hide.
    EXPECT_EQ(DateTime(c.ticks).ToString(), c.text);
  }
  DateTime d = DateTime::Of(2026, 1, 15, 10, 0, 0);
  EXPECT_EQ(d.Year(), 2026);
  EXPECT_EQ(d.Month(), 1);
  EXPECT_EQ(d.Day(), 15);
  EXPECT_EQ(d.Hour(), 10);
  // Dates built from parts count as local time unless the kind is changed.
  EXPECT_EQ(d.Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Of(2024, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime::Of(2023, 12, 31).DayOfYear(), 365);
}

TEST(DateTimeTest, TicksRoundTripThroughPartsOverTheWholeRange) {
  // Steps of a prime number of ticks land on every kind of day, month end and leap year.
  const int64_t step = 7'919'000'000'003;
  // The largest tick value is near 3.2e18, well under the int64_t limit of about 9.2e18, so the
  // last addition cannot overflow and the loop ends.
  for (int64_t t = 0; t <= DateTime::kMaxTicks; t += step) {
    DateTime d(t);
    auto back = DateTime::FromParts(d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second(),
                                    d.Millisecond());
    ASSERT_TRUE(back.has_value()) << t;
    // The parts go no finer than milliseconds, so the expected value has the ticks below that
    // removed.
    ASSERT_EQ(back->Ticks(), t - t % DateTime::kTicksPerMillisecond) << t;
  }
}

TEST(DateTimeTest, RejectsImpossibleParts) {
  struct Case {
    int y, mo, d, h, mi, s;
  };
  // Each row breaks one field. 2100 is divisible by 100 but not by 400 and so has no February 29,
  // while 2000, accepted below, is divisible by 400. Hour 24 and second 60 are refused rather than
  // carried over.
  const Case bad[] = {{2023, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
                      {2026, 0, 1, 0, 0, 0},  {2026, 4, 31, 0, 0, 0}, {2026, 1, 1, 24, 0, 0},
                      {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60}, {0, 1, 1, 0, 0, 0},
                      {10000, 1, 1, 0, 0, 0}};
  for (const Case& c : bad)
    EXPECT_FALSE(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s).has_value())
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29).has_value());
}

TEST(DateTimeTest, ParsesOnlyTheScriptForm) {
  // Either a T or a space may separate date and time, and blanks around the text are ignored.
  // Everything else is strict: two-digit fields, seconds present, nothing left over.
  EXPECT_EQ(At("2026-01-15T10:00:00"), At("2026-01-15 10:00:00"));
  EXPECT_EQ(At("  2026-01-15 10:00:00 "), At("2026-01-15 10:00:00"));
  for (const char* bad :
       {"", "2026-01-15", "2026-1-15 10:00:00", "2026-01-15 10:00", "2026-01-15 10:00:00x",
        "2026-02-30 10:00:00", "15/01/2026 10:00:00", "2026-01-15 25:00:00"})
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST(DateTimeTest, CultureTextFormatsAndParsesBack) {
  struct Case {
    const char* iso;
    const char* culture;
  };
  // The 12-hour clock has no hour 0: midnight is written as 12 AM and noon as 12 PM, while 13:07
  // becomes 1:07 PM.
  const Case cases[] = {
      {"2026-01-15 10:00:00", "1/15/2026 10:00:00 AM"},
      {"2026-01-15 00:00:05", "1/15/2026 12:00:05 AM"},
      {"2026-01-15 12:00:00", "1/15/2026 12:00:00 PM"},
      {"2025-12-31 23:59:59", "12/31/2025 11:59:59 PM"},
      {"2024-02-29 13:07:09", "2/29/2024 1:07:09 PM"},
      {"0999-03-04 05:06:07", "3/4/0999 5:06:07 AM"},  // the year keeps four digits
      {"0001-01-01 00:00:00", "1/1/0001 12:00:00 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iso);
    DateTime d = At(c.iso);
    EXPECT_EQ(d.ToCultureString(), c.culture);
    auto back = DateTime::ParseCulture(c.culture);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, d);
  }
  // Fractions of a second do not survive the text, whole seconds do.
  DateTime frac = At("2026-01-15 10:00:00").AddSeconds(1.75);
  EXPECT_EQ(DateTime::ParseCulture(frac.ToCultureString())->ToString(), "2026-01-15 10:00:01");
  EXPECT_EQ(At("2026-03-05 00:00:00").ToShortDateString(), "3/5/2026");

  // The AM or PM mark may be in lower case, and 10 pm becomes hour 22. The two lines below show
  // that the time may be left out, meaning midnight, and that without a mark the hour is read on a
  // 24-hour clock.
  EXPECT_EQ(DateTime::ParseCulture("1/15/2026 10:00:00 pm")->Hour(), 22);
  EXPECT_EQ(DateTime::ParseCulture("1/15/2026")->ToString(), "2026-01-15 00:00:00");
  EXPECT_EQ(DateTime::ParseCulture("1/15/2026 22:30:00")->ToString(), "2026-01-15 22:30:00");
  // With a mark the hour must lie between 1 and 12, so 13 PM and 0 AM both fail. Years need four
  // digits and minutes two.
  for (const char* bad : {"", "13/1/2026 1:00:00 AM", "1/15/2026 13:00:00 PM",
                          "1/15/2026 0:00:00 AM", "1/15/2026 10:00:00 XM", "2026-01-15 10:00:00",
                          "2/30/2026 1:00:00 AM", "1/15/26 1:00:00 AM", "1/15/2026 10:0:00 AM"})
    EXPECT_FALSE(DateTime::ParseCulture(bad).has_value()) << bad;
}

TEST(DateTimeTest, WholeSecondDifferencesTruncateTowardZero) {
  DateTime a = At("2026-01-15 10:00:00");
  struct Case {
    double addSeconds;
    int64_t whole;
  };
  // Truncation drops the fraction on either side of zero: -1.9 gives -1, where rounding down would
  // give -2. The last row is 259,200 + 3,661.25 seconds, cut to 262,861.
  const Case cases[] = {{0, 0},
                        {0.999, 0},
                        {1.9, 1},
                        {-1.9, -1},
                        {59.5, 59},
                        {86400 * 1.5, 129600},
                        {-86400 * 3, -259200},
                        {3 * 86400 + 3661.25, 262861}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.addSeconds);
    EXPECT_EQ(DateTime::WholeSecondsBetween(a, a.AddSeconds(c.addSeconds)), c.whole);
    // Swapping the two dates must just flip the sign, which holds for truncation toward zero but
    // not for rounding down.
    EXPECT_EQ(DateTime::WholeSecondsBetween(a.AddSeconds(c.addSeconds), a), -c.whole);
  }
  // Across a year end and a leap day.
  EXPECT_EQ(DateTime::WholeSecondsBetween(At("2023-12-31 23:59:00"), At("2024-03-01 00:00:00")),
            60 * 86400 + 60);
  EXPECT_EQ(a.AddDays(-1).ToString(), "2026-01-14 10:00:00");
  // Arithmetic saturates at the ends of the range.
  EXPECT_EQ(DateTime().AddSeconds(-5).Ticks(), 0);
  // A billion days is about 8.6e20 ticks, more than int64_t can hold, so the limit has to be
  // applied before the value becomes an integer.
  EXPECT_EQ(a.AddDays(1e9).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, BinaryFormKeepsKindAndInstant) {
  DateTime epoch = DateTime::UnixEpochUtc();
  // The kind sits in the top two bits. For UTC bit 62 is set, so the value is 2^62 =
  // 4611686018427387904 plus the epoch's 621355968000000000 ticks.
  EXPECT_EQ(epoch.ToBinary(0), 5233041986427387904);
  // The offset of seven hours must have no effect here, because a UTC value is not converted when
  // it is read.
  DateTime back = DateTime::FromBinary(5233041986427387904, 7 * 3600);
  EXPECT_EQ(back, epoch);
  EXPECT_EQ(back.Kind(), DateTimeKind::Utc);

  // A local time is stored as its UTC instant and comes back in the reader's zone.
  DateTime local = At("2026-01-15 10:00:00");
  const int64_t plus7 = 7 * 3600;
  int64_t bin = local.ToBinary(plus7);
  EXPECT_LT(bin, 0);  // the top bit marks local
  EXPECT_EQ(DateTime::FromBinary(bin, plus7), local);
  EXPECT_EQ(DateTime::FromBinary(bin, plus7).Kind(), DateTimeKind::Local);
  // Ten o'clock at UTC+7 was stored as 03:00 UTC, and a reader at offset 0 sees just that.
  EXPECT_EQ(DateTime::FromBinary(bin, 0).ToString(), "2026-01-15 03:00:00");

  DateTime unspecified = local.WithKind(DateTimeKind::Unspecified);
  // Without a kind the plain ticks are stored, both top bits stay clear and the offset is not
  // applied.
  EXPECT_EQ(unspecified.ToBinary(plus7), local.Ticks());
  EXPECT_EQ(DateTime::FromBinary(local.Ticks(), plus7).Kind(), DateTimeKind::Unspecified);

  EXPECT_EQ(local.ToUniversal(plus7).ToString(), "2026-01-15 03:00:00");
  EXPECT_EQ(local.ToUniversal(plus7).ToLocal(plus7), local);
}

// ---------------------------------------------------------------- clocks and the bundle

TEST(PlatformTest, ScriptedDefaultsAreThePlayScriptOnes) {
  auto p = Platform::Scripted();
  EXPECT_EQ(p->deviceClock->Now().ToString(), "2026-01-15 10:00:00");
  EXPECT_EQ(p->secureClock->Now().ToString(), "2026-01-15 10:00:00");
  EXPECT_EQ(p->device->SystemLanguage(), "English");
  EXPECT_TRUE(p->device->IsInternetReachable());
  EXPECT_TRUE(p->ads->IsRewardedReady());
  // Starts with a value that differs from the expected one, so the check fails if no answer is
  // delivered.
  DependencyStatus status = DependencyStatus::UnavailableOther;
  p->analytics->CheckDependencies([&](DependencyStatus s) { status = s; });
  p->Advance(0);
  EXPECT_EQ(status, DependencyStatus::Available);
  ASSERT_NE(p->scriptedRemoteConfig(), nullptr);
  ASSERT_NE(p->scriptedNotifications(), nullptr);
  ASSERT_NE(p->scriptedShare(), nullptr);
  // No answers have been scripted, so a request fails instead of inventing a reply.
  EXPECT_EQ(p->scriptedWeb()->Get("http://example.invalid/").ok(), false);
}

TEST(PlatformTest, InstalledPlatformFollowsUnscaledWorldTime) {
  World w;
  World::Scope scope(w);
  EXPECT_EQ(Platform::Current(), nullptr);
  // Takes over the bundle and hands back a reference to it, which the checks below compare with
  // each way of finding the installed platform.
  Platform& p = Platform::Install(w, Platform::Scripted());
  EXPECT_EQ(Platform::Current(), &p);
  EXPECT_EQ(&Platform::Get(), &p);
  EXPECT_EQ(w.Singleton<Platform>(), &p);

  w.SetTimeScale(0);  // game time stands still, the clocks do not
  // 3600 frames of 1/60 s add up to one minute of unscaled time.
  for (int i = 0; i < 3600; ++i) w.Step(1.0f / 60);
  const DateTime now = p.secureClock->Now();
  // One minute of 1/60 s frames lands within a millisecond of the minute (float frames).
  EXPECT_NEAR(DateTime::SecondsBetween(At("2026-01-15 10:00:00"), now), 60.0, 1e-3);
  EXPECT_EQ(p.deviceClock->Now(), now);

  p.SetClocks(At("2026-02-01 08:30:00"));
  // SetClocks moves both clocks; this then moves the device clock alone, as a player could by
  // changing the phone's time. From here on the two must advance side by side without being pulled
  // together.
  p.scriptedDeviceClock()->Set(At("2026-02-01 23:59:59"));
  // The time scale is still 0, yet both clocks gain the full second, and the device clock crosses
  // midnight into the next day.
  w.Step(1.0f);
  EXPECT_EQ(p.secureClock->Now().ToString(), "2026-02-01 08:30:01");
  EXPECT_EQ(p.deviceClock->Now().ToString(), "2026-02-02 00:00:00");
}

TEST(PlatformTest, ScriptedClockDoesNotDriftOverManyFrames) {
  ScriptedClock c;
  // A frame is 166,666.67 ticks. Dropping the fraction in each of the 216,000 calls would lose
  // about 14 ms over the hour.
  for (int i = 0; i < 60 * 3600; ++i) c.Advance(1.0 / 60);  // an hour of frames
  // The added 0.1 ms absorbs a last rounding error that would otherwise turn 3600 into 3599. It is
  // far smaller than the drift being tested for.
  EXPECT_EQ(DateTime::WholeSecondsBetween(At("2026-01-15 10:00:00"), c.Now().AddSeconds(1e-4)),
            3600);
  EXPECT_EQ(c.UtcNow(), c.Now());  // offset 0 by default
  // Local time is UTC plus the offset, so at -5 hours UTC is five hours ahead. The clock stands at
  // about 11:00, so comparing hours does not run into midnight.
  c.SetUtcOffset(-5 * 3600);
  EXPECT_EQ(c.UtcNow().Hour(), c.Now().Hour() + 5);
}

TEST(PlatformTest, GetWithoutInstalledPlatformGivesAUsableStandIn) {
  World w;
  World::Scope scope(w);
  ASSERT_EQ(Platform::Current(), nullptr);
  Platform& p = Platform::Get();
  // Repeated calls must return the same object, or settings made through one call would be lost to
  // the next.
  EXPECT_EQ(&Platform::Get(), &p);
  p.device->Vibrate(10);
  EXPECT_TRUE(p.device->IsInternetReachable());
}

TEST(PlatformTest, DeviceLanguageNames) {
  // The language part before the separator decides, in upper or lower case. Region and encoding
  // are ignored, and an unknown or empty code gives "Unknown" rather than a guess.
  EXPECT_EQ(LanguageNameFromCode("fr_FR.UTF-8"), "French");
  EXPECT_EQ(LanguageNameFromCode("vi"), "Vietnamese");
  EXPECT_EQ(LanguageNameFromCode("EN-us"), "English");
  EXPECT_EQ(LanguageNameFromCode("xx"), "Unknown");
  EXPECT_EQ(LanguageNameFromCode(""), "Unknown");
}

// ---------------------------------------------------------------- ads

TEST(AdNetworkTest, VideoModesDecideTheEvents) {
  struct Case {
    VideoMode mode;
    bool ready;
    const char* events;
  };
  const Case cases[] = {
      {VideoMode::Ready, true, "reward,close"},
      {VideoMode::CloseEarly, true, "close"},
      {VideoMode::Missing, false, "failed:Ad not ready"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    ScriptedAdNetwork ads;
    ads.videoMode = c.mode;
    // Set to the opposite of the expected result, so a callback that never arrives fails the
    // check.
    bool loaded = !c.ready;
    ads.LoadRewarded("unit", [&](bool ok, const std::string&) { loaded = ok; });
    ads.Advance(0);
    EXPECT_EQ(loaded, c.ready);
    EXPECT_EQ(ads.IsRewardedReady(), c.ready);

    std::string got;
    // Joins the events with commas, so one string comparison checks which events came, in what
    // order and how often.
    auto add = [&](std::string e) { got += (got.empty() ? "" : ",") + e; };
    // The callbacks stand in the order reward, close, failure. An ad closed early gives no reward,
    // and one that cannot be shown reports the failure alone.
    ads.ShowRewarded({[&] { add("reward"); }, [&] { add("close"); },
                      [&](const std::string& err) { add("failed:" + err); }});
    EXPECT_EQ(got, "") << "events never come inside Show";
    ads.Advance(1.0 / 60);
    EXPECT_EQ(got, c.events);
    EXPECT_FALSE(ads.showing());
  }
}

TEST(AdNetworkTest, VideoPlaysForItsLengthAndModeCanChangeLater) {
  ScriptedAdNetwork ads;
  // The length counts in time passed to Advance: at 29.9 s nothing has happened, and at 30.1 s the
  // reward and the close both arrive.
  ads.videoSeconds = 30;
  int rewards = 0, closes = 0;
  ads.ShowRewarded({[&] { ++rewards; }, [&] { ++closes; }, nullptr});
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ads.IsRewardedReady());  // one at a time
  ads.Advance(29.9);
  EXPECT_EQ(closes, 0);
  ads.Advance(0.2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(ads.rewardedShows, 1);

  // Readiness follows the current mode whenever it is asked for; it is not fixed by an earlier
  // load.
  ads.videoMode = VideoMode::Missing;
  EXPECT_FALSE(ads.IsRewardedReady());
  ads.videoMode = VideoMode::Ready;
  EXPECT_TRUE(ads.IsRewardedReady());
}

TEST(AdNetworkTest, AppOpenAdPresentsThenDismisses) {
  ScriptedAdNetwork ads;
  std::vector<std::string> seen;
  ads.LoadAppOpen("open",
                  [&](bool ok, const std::string&) { seen.push_back(ok ? "loaded" : "x"); });
  // Called before the load has been answered. Both requests wait in the queue, and a single
  // Advance(0) then delivers them in the order they were made.
  ads.ShowAppOpen({[&] { seen.push_back("presented"); }, [&] { seen.push_back("impression"); },
                   [&](const std::string& cur, int64_t) { seen.push_back("paid " + cur); },
                   [&] { seen.push_back("dismissed"); },
                   [&](const std::string&) { seen.push_back("failed"); }});
  ads.Advance(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "presented", "impression", "paid USD",
                                            "dismissed"}));

  ads.appOpenMode = AppOpenMode::Missing;
  seen.clear();
  ads.LoadAppOpen("open", [&](bool ok, const std::string& e) { seen.push_back(ok ? "ok" : e); });
  // The callbacks that should not run in this mode are null; the failure callback is the one
  // expected to be used.
  ads.ShowAppOpen(
      {nullptr, nullptr, nullptr, nullptr, [&](const std::string&) { seen.push_back("failed"); }});
  ads.Advance(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"No fill", "failed"}));
}

// ---------------------------------------------------------------- analytics

TEST(AnalyticsTest, RecordsEventsWithOrderedTypedParameters) {
  ScriptedAnalytics a;
  a.LogEvent("time_play_level", {{"level", 5}, {"time", 12.0}});
  a.LogEvent("hint", {{"level", 5}, {"reason", "SkipLevel"}});
  // The float must print as 0.1, not as the longer digits it gets when widened to double, and 2^40
  // needs a 64-bit integer to survive.
  a.LogEvent("wait", {{"ratio", 0.1f}, {"big", int64_t{1} << 40}});
  a.SetUserProperty("choose_level", "7");

  ASSERT_EQ(a.events.size(), 3u);
  EXPECT_EQ(a.events[0].ToString(), "time_play_level(level=5, time=12)");
  EXPECT_EQ(a.events[1].params[1].name, "reason");
  EXPECT_EQ(a.events[2].ToString(), "wait(ratio=0.1, big=1099511627776)");
  // The text form hides the type, since 12.0 prints as 12, so the stored alternative is checked on
  // its own: the time stays a double and the level an integer.
  EXPECT_TRUE(std::holds_alternative<double>(a.events[0].params[1].value));
  EXPECT_TRUE(std::holds_alternative<int64_t>(a.events[0].params[0].value));

  EXPECT_TRUE(a.HasEvent("time_play_level"));
  // Parameters are compared by name and by text, in any order, and the ones not listed are
  // ignored. A matching value under another name, as with "value" below, does not count.
  EXPECT_TRUE(a.HasEvent("time_play_level", {{"time", "12"}}));
  EXPECT_TRUE(a.HasEvent("hint", {{"reason", "SkipLevel"}, {"level", "5"}}));
  EXPECT_FALSE(a.HasEvent("hint", {{"reason", "Suggest"}}));
  EXPECT_FALSE(a.HasEvent("hint", {{"value", "5"}}));
  EXPECT_FALSE(a.HasEvent("end_level"));
  EXPECT_EQ(a.CountEvents("hint"), 1);
  EXPECT_EQ(a.userProperties.at("choose_level"), "7");
}

TEST(AnalyticsTest, DependencyCheckAnswersLaterWithTheStatusThen) {
  ScriptedAnalytics a;
  a.status = DependencyStatus::UnavailableMissing;
  std::vector<std::string> answers;
  a.CheckDependencies([&](DependencyStatus s) { answers.push_back(ToString(s)); });
  EXPECT_TRUE(answers.empty());
  a.Advance(0);
  // Changed between the two checks to show that the first answer is not kept and repeated for the
  // second.
  a.status = DependencyStatus::Available;
  a.CheckDependencies([&](DependencyStatus s) { answers.push_back(ToString(s)); });
  a.Advance(0);
  EXPECT_EQ(answers, (std::vector<std::string>{"UnavailableMissing", "Available"}));
}

// ---------------------------------------------------------------- remote config

TEST(RemoteConfigTest, UnknownThenDefaultThenServedValue) {
  ScriptedRemoteConfig rc;
  // A key that nobody has set has no value and the source Static. Or() then supplies the caller's
  // fallback, which keeps "unknown" apart from a real 0.
  EXPECT_FALSE(rc.GetInt("default_hint").value.has_value());
  EXPECT_EQ(rc.GetInt("default_hint").source, ValueSource::Static);
  EXPECT_EQ(rc.GetInt("default_hint").Or(2), 2);

  bool registered = false;
  rc.SetDefaults({{"default_hint", 2},
                  {"delay_show_reward_end_game", 3.5f},
                  {"on_rate_low", true},
                  {"levels_show_rate", "7.15.20"}},
                 [&] { registered = true; });
  // The values can be read before the callback has run; only the notice of completion waits for
  // Advance.
  EXPECT_EQ(rc.GetInt("default_hint").value, 2);  // defaults apply at once
  EXPECT_EQ(rc.GetInt("default_hint").source, ValueSource::Default);
  EXPECT_EQ(rc.GetFloat("delay_show_reward_end_game").value, 3.5f);
  EXPECT_EQ(rc.GetBool("on_rate_low").value, true);
  EXPECT_EQ(rc.GetString("levels_show_rate").value, "7.15.20");
  EXPECT_FALSE(registered);
  rc.Advance(0);
  EXPECT_TRUE(registered);

  // Served values count only once fetched and activated.
  rc.Serve("default_hint", "5");
  rc.Serve("delay_show_reward_end_game", "abc");
  EXPECT_EQ(rc.GetInt("default_hint").value, 2);
  std::vector<std::string> steps;
  // Activation is started from inside the fetch callback, so it queues a new answer while the
  // queue is being delivered. The values switch over during the first Advance, and the list of
  // steps is read after the second.
  rc.Fetch(6 * 3600, [&](FetchTaskResult r) {
    steps.push_back(r == FetchTaskResult::Completed ? "fetched" : "fault");
    rc.Activate([&](bool changed) { steps.push_back(changed ? "changed" : "same"); });
  });
  rc.Advance(0);
  EXPECT_EQ(rc.Info().status, LastFetchStatus::Success);
  EXPECT_EQ(rc.GetInt("default_hint").value, 5);
  EXPECT_EQ(rc.GetInt("default_hint").source, ValueSource::Remote);
  // A served text that does not parse is no value, though the key is known.
  EXPECT_FALSE(rc.GetFloat("delay_show_reward_end_game").value.has_value());
  // The source still says Remote, so a caller can tell a bad served value from an unknown key. The
  // default of 3.5 does not come back in its place.
  EXPECT_EQ(rc.GetFloat("delay_show_reward_end_game").source, ValueSource::Remote);
  rc.Advance(0);
  EXPECT_EQ(steps, (std::vector<std::string>{"fetched", "changed"}));
  EXPECT_EQ(rc.lastCacheExpiration, 6 * 3600);
}

TEST(RemoteConfigTest, FailedFetchesKeepWhatWasActive) {
  ScriptedRemoteConfig rc;
  // A fixed clock makes the end of throttling predictable: one hour after 10:00 is 11:00.
  rc.now = [] { return DateTime::Of(2026, 1, 15, 10, 0, 0); };
  rc.ServeActive("on_share_add_hint", "true");
  // This differs from the active value and waits on the server side, so a failed fetch that let it
  // through would turn the result to false.
  rc.Serve("on_share_add_hint", "false");
  struct Case {
    FetchOutcome outcome;
    FetchTaskResult task;
    LastFetchStatus status;
    FetchFailureReason reason;
  };
  const Case cases[] = {
      {FetchOutcome::Error, FetchTaskResult::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Error},
      {FetchOutcome::Throttled, FetchTaskResult::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Throttled},
      {FetchOutcome::Pending, FetchTaskResult::Completed, LastFetchStatus::Pending,
       FetchFailureReason::None},
  };
  for (const Case& c : cases) {
    rc.fetchOutcome = c.outcome;
    // No row expects Canceled, so a callback that never runs is noticed.
    FetchTaskResult got = FetchTaskResult::Canceled;
    rc.Fetch(0, [&](FetchTaskResult r) { got = r; });
    rc.Advance(0);
    // Activating after a fetch that brought nothing must leave the active values alone. A null
    // callback is accepted.
    rc.Activate(nullptr);
    EXPECT_EQ(got, c.task);
    EXPECT_EQ(rc.Info().status, c.status);
    EXPECT_EQ(rc.Info().reason, c.reason);
    EXPECT_EQ(rc.GetBool("on_share_add_hint").value, true);
  }
  // Set by the throttled row and still there after the pending fetch that follows it.
  EXPECT_EQ(rc.Info().throttledEndTime.ToString(), "2026-01-15 11:00:00");
}

TEST(RemoteConfigTest, TextReadings) {
  // Letter case is ignored and an empty text reads as false. Words and numbers outside the known
  // set give no value, so "2" is not taken as true.
  struct BoolCase {
    const char* text;
    std::optional<bool> value;
  };
  for (const BoolCase& c : std::vector<BoolCase>{{"true", true},
                                                 {"TRUE", true},
                                                 {"1", true},
                                                 {"yes", true},
                                                 {"on", true},
                                                 {"false", false},
                                                 {"0", false},
                                                 {"off", false},
                                                 {"", false},
                                                 {"maybe", std::nullopt},
                                                 {"2", std::nullopt}})
    EXPECT_EQ(ParseConfigBool(c.text), c.value) << c.text;

  // The whole text must be one integer, apart from blanks around it. Fractions and trailing
  // letters are refused, and 99999999999 does not fit an int and gives no value instead of being
  // clamped.
  struct IntCase {
    const char* text;
    std::optional<int> value;
  };
  for (const IntCase& c : std::vector<IntCase>{{"5", 5},
                                               {" -3 ", -3},
                                               {"+7", 7},
                                               {"abc", std::nullopt},
                                               {"2.5", std::nullopt},
                                               {"", std::nullopt},
                                               {"99999999999", std::nullopt},
                                               {"5x", std::nullopt}})
    EXPECT_EQ(ParseConfigInt(c.text), c.value) << c.text;

  // The decimal sign is a point, so "3,5" fails rather than stopping at 3. "nan" is refused as
  // well, which keeps a value that compares unequal to itself out of the game's settings.
  struct DoubleCase {
    const char* text;
    std::optional<double> value;
  };
  for (const DoubleCase& c : std::vector<DoubleCase>{{"3.5", 3.5},
                                                     {"24", 24.0},
                                                     {"1e3", 1000.0},
                                                     {"-0.25", -0.25},
                                                     {"3,5", std::nullopt},
                                                     {"", std::nullopt},
                                                     {"nan", std::nullopt},
                                                     {"1.5.2", std::nullopt}})
    EXPECT_EQ(ParseConfigDouble(c.text), c.value) << c.text;

  EXPECT_EQ(ConfigDefault("a", 0.1f).Text(), "0.1");
  EXPECT_EQ(ConfigDefault("a", false).Text(), "false");
  EXPECT_EQ(ConfigDefault("a", 86400).Text(), "86400");
}

// ---------------------------------------------------------------- share and notifications

TEST(PlatformTest, ScriptedShareAndNotificationsRecord) {
  auto p = Platform::Scripted();
  p->share->Share({"Try this", "https://store/app", "", {}});
  // Sharing the same content twice must be recorded twice; entries are not merged.
  p->share->Share({"Try this", "https://store/app", "", {}});
  ASSERT_EQ(p->scriptedShare()->shared.size(), 2u);
  EXPECT_EQ(p->scriptedShare()->shared[1].text, "https://store/app");

  // Thirty seconds before noon, so the delay of 30,000 ms below fires at 12:00:00 exactly.
  p->scriptedDeviceClock()->Set(At("2026-01-15 11:59:30"));
  auto* n = p->scriptedNotifications();
  NotificationRequest r;
  r.id = 1;
  r.text = "Level 3 waits";
  r.delayMs = 30'000;
  r.repeatMs = 86'400'000;
  p->notifications->ScheduleRepeating(r);
  r.text = "again";
  p->notifications->ScheduleRepeating(r);  // same id replaces
  r.id = 2;
  // A delay of 8 h 30 min 30 s, which takes 11:59:30 to 20:30:00.
  r.delayMs = (8 * 3600 + 30 * 60 + 30) * 1000LL;
  p->notifications->ScheduleRepeating(r);
  ASSERT_EQ(n->scheduled.size(), 2u);
  EXPECT_EQ(n->Find(1)->request.text, "again");
  EXPECT_EQ(n->Find(1)->firstFire.ToString(), "2026-01-15 12:00:00");
  EXPECT_EQ(n->Find(2)->firstFire.ToString(), "2026-01-15 20:30:00");
  p->notifications->CancelAll();
  EXPECT_TRUE(n->scheduled.empty());
  EXPECT_EQ(n->cancelAllCalls, 1);
}

// ---------------------------------------------------------------- web requests

TEST(WebRequestTest, ScriptedAnswersByLongestPrefix) {
  ScriptedWebRequest web;
  EXPECT_FALSE(web.Get("http://a/x").ok());
  web.Answer("http://a/", 200, "root");
  web.Answer("http://a/android/apps/control-new.php", 200, R"({"update":{}})");
  web.AnswerError("http://a/broken", "Cannot connect");
  web.Answer("http://a/gone", 404, "");
  // Both the root answer and this longer one are prefixes of the address, and the longer one wins.
  // The query string after the path does not prevent the match.
  EXPECT_EQ(web.Get("http://a/android/apps/control-new.php?code=1").body, R"({"update":{}})");
  EXPECT_EQ(web.Get("http://a/other").body, "root");
  EXPECT_EQ(web.Get("http://a/broken/1").error, "Cannot connect");
  EXPECT_EQ(web.Get("http://a/gone").status, 404);
  // A reply with an error status still carries its status, but it does not count as ok.
  EXPECT_FALSE(web.Get("http://a/gone").ok());
  EXPECT_FALSE(web.Get("http://b/").ok());
  // From now on addresses that match no answer succeed with this body and status 200; before, the
  // same address failed.
  web.SetDefaultBody("{}");
  EXPECT_EQ(web.Get("http://b/").body, "{}");
  EXPECT_EQ(web.Get("http://b/").status, 200);

  bool online = false;
  // The variable is captured by reference. Being offline takes precedence over scripted answers,
  // so even an address that has one fails.
  web.isOnline = [&] { return online; };
  EXPECT_FALSE(web.Get("http://a/").ok());
  auto op = web.SendGet("http://b/");
  // The scripted operation is complete as soon as it is returned, with no Advance needed.
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->response().ok());
  // Counts ten calls to Get and one to SendGet. Requests that failed or were made offline are
  // recorded too.
  EXPECT_EQ(web.requests.size(), 11u);
}

TEST(WebRequestTest, UrlEncodeKeepsUnreservedOnly) {
  // A space becomes %20, not a plus sign, and the slash and colon are escaped because the text is
  // meant as one query value.
  EXPECT_EQ(UrlEncode("1/15/2026 10:00:00 AM"), "1%2F15%2F2026%2010%3A00%3A00%20AM");
  EXPECT_EQ(UrlEncode("com.quorvel.app-1_~"), "com.quorvel.app-1_~");
  // Escaping works on the UTF-8 bytes, so the accented letter turns into two escapes, C3 and A9.
  EXPECT_EQ(UrlEncode("é&="), "%C3%A9%26%3D");
}

// A loopback port that was free a moment ago: bound, read back, closed without listening.
int FreePort() {
  // The address is zeroed, so the port is 0 and the system picks a free one. getsockname then
  // writes the chosen port back in network byte order.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // Stays 0 if binding or reading back fails.
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

// Gives each test its own local server on a port chosen by the system. The handlers cover a normal
// reply, an error status, replies that are too large and replies that are too slow.
class HttpWebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/version", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(R"({"update":{"status":1,"v":")" + req.get_param_value("version") + "\"}}",
                      "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    // Over the reply bound, once with its size announced and once in chunks.
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      // 3 << 20 is 3,145,728 bytes, three times the 1,048,576 that the client accepts.
      res.set_content(std::string(3 << 20, 'x'), "text/plain");
    });
    server_.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked reply carries no total length, so the client cannot refuse it from the headers
      // and must count the bytes as they arrive.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= (size_t{3} << 20)) {
          sink.done();
          return true;
        }
        const std::string chunk(64 << 10, 'x');
        // Returns false once the client has gone away, which ends the reply early. A full reply
        // would take 48 pieces of 64 KiB.
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // A byte every 150 ms: each read is quick, the whole reply is not.
    server_.Get("/drip", [](const httplib::Request&, httplib::Response& res) {
      // Forty bytes at 150 ms apiece take about 6 s, ten times the limit used by the test that
      // asks for this path.
      res.set_content_provider(40, "text/plain",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(150));
                                 return offset < 40 && sink.write("x", 1);
                               });
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
      res.set_content("late", "text/plain");
    });
    // Binding comes before the thread starts, so the port is known and Url() can be used as soon
    // as SetUp returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits up to 500 × 2 ms = 1 s for the server thread to begin serving.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  void TearDown() override {
    // Stopping makes the listening call return, so the join can finish. The joinable check covers
    // a SetUp that gave up before it started the thread; destroying a thread that still runs would
    // end the whole program.
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpWebRequestTest, GetsBodiesAndReportsErrorStatuses) {
  HttpWebRequest web(5);
  WebResponse ok = web.Get(Url("/version?version=20201129&country=English"));
  EXPECT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, R"({"update":{"status":1,"v":"20201129"}})");

  WebResponse missing = web.Get(Url("/missing"));
  // For an error status the body is still delivered, next to an error text that names the status.
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "no such page");
  EXPECT_NE(missing.error.find("404"), std::string::npos) << missing.error;

  // Started in the background; the answer is there once it says done.
  auto op = web.SendGet(Url("/version?version=7"));
  // Polls for up to 5 s, the same length as the client's own limit.
  for (int i = 0; i < 500 && !op->isDone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(op->response().body, R"({"update":{"status":1,"v":"7"}})");
}

TEST_F(HttpWebRequestTest, TimeoutRefusalAndBadAddressesAnswerErrors) {
  // The limit is 0.2 s and the handler sleeps for 1 s, so the request must give up first.
  HttpWebRequest quick(0.2);
  WebResponse slow = quick.Get(Url("/slow"));
  EXPECT_FALSE(slow.ok());
  // Status 0 means that no HTTP reply arrived, as opposed to a reply with an error status.
  EXPECT_EQ(slow.status, 0);

  // A port nobody listens on any more.
  int closedPort = FreePort();
  WebResponse refused = quick.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.status, 0);
  EXPECT_NE(refused.error.find("127.0.0.1"), std::string::npos) << refused.error;

  // In order: empty, no scheme, an unsupported scheme, no host, a port above 65535 and an unclosed
  // IPv6 bracket. The error must say that the address is bad, not that a connection failed.
  for (const char* bad :
       {"", "not a url", "ftp://127.0.0.1/", "http://:80/", "http://h:99999/", "http://[::1/"}) {
    WebResponse r = quick.Get(bad);
    EXPECT_FALSE(r.ok()) << bad;
    EXPECT_NE(r.error.find("Bad URL"), std::string::npos) << r.error;
  }
  // TLS to a plain server fails cleanly (or is refused outright without OpenSSL).
  EXPECT_FALSE(quick.Get("https://127.0.0.1:" + std::to_string(port_) + "/version").ok());
}

TEST_F(HttpWebRequestTest, RepliesAreBoundedInSizeAndTime) {
  HttpWebRequest web(0.6);
  for (const char* path : {"/huge", "/huge-chunked"}) {
    WebResponse r = web.Get(Url(path));
    EXPECT_FALSE(r.ok()) << path;
    EXPECT_NE(r.error.find("larger than 1048576 bytes"), std::string::npos) << path << r.error;
    // The part received before the limit was reached is dropped, so a caller cannot take a cut-off
    // body for a whole one.
    EXPECT_TRUE(r.body.empty()) << path;
  }
  // Bytes arrive every 0.15 s, so a limit of 0.6 s on single reads would never trigger. The error
  // shows that the limit covers the whole request.
  WebResponse drip = web.Get(Url("/drip"));
  EXPECT_FALSE(drip.ok());
  EXPECT_NE(drip.error.find("took longer than 0.6 s"), std::string::npos) << drip.error;
  // The same bound holds in the background.
  auto op = web.SendGet(Url("/drip"));
  // Waits up to 10 s, longer than the 6 s the full reply would take, so a request without the
  // limit would finish here and fail on its error text.
  for (int i = 0; i < 1000 && !op->isDone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(op->isDone());
  EXPECT_NE(op->response().error.find("took longer"), std::string::npos) << op->response().error;
}

TEST(HttpWebRequestQuit, ClosingStopsARequestTheServerNeverAnswers) {
  // Connections are taken into the backlog and never read: the request waits on its reply.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The system completes connections to a listening socket without any accept call, so the client
  // connects and then waits for a reply that will not come.
  ASSERT_EQ(::listen(fd, 4), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  // Declared outside the block because it has to outlive the client: the result is read after the
  // client has been destroyed.
  std::shared_ptr<WebOperation> op;
  {
    // A limit of 60 s is far beyond the 5 s waited below, so an operation that finishes in time
    // was ended by the client's destruction and not by its timeout.
    HttpWebRequest web(60);
    op = web.SendGet(url);
    // Gives the background request time to connect, so the client is destroyed while the request
    // waits for its reply rather than before it has begun.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (int i = 0; i < 500 && !op->isDone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(op->isDone());
  EXPECT_NE(op->response().error.find("stopped: the game is closing"), std::string::npos)
      << op->response().error;
  ::close(fd);
}
