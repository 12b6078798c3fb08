// Plays the game headless, as a player would, from scripts: the first launch's tutorial race and
// garage tutorial from the first car to the first merge, a second race from the garage, and a
// restart that must bring back the same board. The save file is read with the save inspector
// (redline-save dump), the analytics file line by line, the log from the run's output.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/garage/CarCatalogueData.h"
#include "e2e/ProgramRun.h"
#include "game/state/MoneyText.h"
#include "tools/save/SaveTool.h"

namespace fs = std::filesystem;

namespace {

// A player's data directory and the scripts played against it, all inside one temporary
// directory that goes at the end of the test.
class Garage {
public:
    Garage() : dir_(tmp_.File("data")) {}
    const fs::path& dir() const { return dir_; }

    e2e::ProgramResult Play(const std::string& script) {
        const std::string file = tmp_.File("script-" + std::to_string(++runs_) + ".txt");
        TempDir::Write(file, script);
        return e2e::RunProgram(
            {"--headless", "--fixed-dt", "0.02", "--seed", "7", "--data-dir", dir_.string(), "--script", file});
    }

private:
    TempDir tmp_;
    fs::path dir_;
    int runs_ = 0;
};

// The save inspector's JSON of the player's save.
std::string Dump(const fs::path& dir) {
    std::ostringstream out, err;
    const std::vector<std::string> args = {"dump", (dir / "playerData.bin").string()};
    EXPECT_EQ(SaveTool::Run(args, out, err), 0) << err.str();
    return out.str();
}

// A top-level value of the player record, as its JSON text.
std::string Field(const std::string& json, const std::string& name) {
    const std::regex re("\"" + name + "\": (\\[[^\\]]*\\]|[^,}]*)");
    std::smatch m;
    return std::regex_search(json, m, re) ? m[1].str() : "<none>";
}

std::vector<int> Ints(const std::string& list) {
    std::vector<int> out;
    const std::regex num("-?\\d+");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), num); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi(it->str()));
    return out;
}

// Whether the lines appear in the text in this order.
bool InOrder(const std::string& text, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& l : lines) {
        at = text.find(l, at);
        if (at == std::string::npos) return false;
        at += l.size();
    }
    return true;
}

// A new player's first launch starts with the tutorial race: its overlay is closed, the car
// drives on straight to the finish, the purse is collected, and the garage follows.
const std::string kTutorialRace =
    "wait 3\n"
    "tap TutorialPanel/CloseButton\n"
    "wait 46\n"
    "tap GameOverPanel/CollectButton\n"
    "wait 4\n";
// Then the garage up to the first merge: the first car earns the price of a second one, which
// the player buys from the generate button; 4 s later the merge hint shows and the player merges.
const std::string kTutorialUntilPurchase = kTutorialRace +
    "wait 16\n"
    "tap GenerateButton\n"
    "wait 2\n";
const std::string kTutorialMerge =
    "wait 2.5\n"
    "drag Slot1 Slot0\n"
    "wait 1\n"
    "tap CarUnlockedPopup/CloseButton\n"
    "wait 1\n";

}  // namespace

TEST(GarageTest, FirstLaunchTutorialFromTheFirstCarToTheFirstMerge) {
    const int64_t price = content::CarCatalogueData::Entries()[0].carPrice;

    // Bought, not yet merged: two cars of the first model, the tutorial still running.
    Garage halfway;
    const fs::path half = halfway.dir();
    e2e::ProgramResult r = halfway.Play(kTutorialUntilPurchase);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(InOrder(r.output, {"SceneManager, Loading scene MainMenu", "Index : ", "Upgrade - Car data is Upgraded "}))
        << r.output;
    std::string save = Dump(half);
    EXPECT_EQ(Field(save, "isUserPlayedTutorial"), "false");
    EXPECT_EQ(Ints(Field(save, "slotData")), (std::vector<int>{0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));

    // The whole tutorial.
    Garage whole;
    const fs::path dir = whole.dir();
    r = whole.Play(kTutorialUntilPurchase + kTutorialMerge);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(InOrder(r.output, {"Index : ", "Upgrade - Car data is Upgraded ", "Slot -  Merge Two Items",
                                   "SlotManager - IncreasePlayerUnlockedCar -> Player Unlocked Car Index After - 1",
                                   "XpManager - Player Xp Level - 0 Player Xp Count - 10 RequiredXp - 40"}))
        << r.output;
    save = Dump(dir);
    EXPECT_EQ(Field(save, "isUserPlayedTutorial"), "true");
    EXPECT_EQ(Ints(Field(save, "slotData")), (std::vector<int>{1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Field(save, "playerUnlockedCarIndex"), "1");
    EXPECT_EQ(Field(save, "playerXpCount"), "10");
    EXPECT_EQ(Field(save, "spinWheelCash"), std::to_string(price / 2));  // half the price; a model-0 merge adds 0
    EXPECT_NE(save.find("\"carIndex\": 0, \"carName\": \"Pebble\", \"carPrice\": " + std::to_string(price + 20)),
              std::string::npos)
        << save;  // one coin purchase at level 0 raised the price by its step

    // The next launch: the tutorial is over and never shows again.
    r = whole.Play("wait 1\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("DataManager, Player Session Number : 2"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Index : "), std::string::npos) << r.output;
}

TEST(GarageTest, RestartBringsBackTheSameBoard) {
    // A board of a few cars: the tutorial, two more purchases, one car moved to another slot.
    Garage garage;
    const fs::path dir = garage.dir();
    e2e::ProgramResult r = garage.Play(kTutorialUntilPurchase + kTutorialMerge +
                          "wait 12\n"
                          "tap GenerateButton\n"
                          "wait 12\n"
                          "tap GenerateButton\n"
                          "wait 0.5\n"
                          "drag Slot2 Slot3\n"
                          "wait 2\n");  // a move is saved with the next save of anything: a cash tick
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<int> board = Ints(Field(Dump(dir), "slotData"));
    ASSERT_EQ(board.size(), 12u);
    ASSERT_EQ(board[2], -1) << "the moved car left slot 2";
    ASSERT_NE(board[3], -1) << "and lies in slot 3";
    std::vector<std::string> rebuilt;
    for (int model : board)
        if (model != -1) rebuilt.push_back("Slot - Item id : " + std::to_string(model));
    ASSERT_GE(rebuilt.size(), 3u);

    // The restart lays the same cars into the same slots; the save says the same afterwards.
    r = garage.Play("wait 1\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(InOrder(r.output, rebuilt)) << r.output;
    EXPECT_EQ(Ints(Field(Dump(dir), "slotData")), board);

    // The cars are live tokens: the one in slot 3 can be scrapped.
    r = garage.Play("wait 0.5\ndrag Slot3 RecycleBin\nwait 2\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Slot - Item Deleted"), std::string::npos) << r.output;
    std::vector<int> expected = board;
    expected[3] = -1;
    EXPECT_EQ(Ints(Field(Dump(dir), "slotData")), expected);
}

namespace {

// The analytics stand-ins' events of a name, one JSON object each.
std::vector<std::string> Events(const fs::path& dir, const std::string& name) {
    std::vector<std::string> out;
    std::istringstream in(TempDir::Read((dir / "analytics.jsonl").string()));
    for (std::string line; std::getline(in, line);)
        if (line.find("\"service\":\"events\"") != std::string::npos &&
            line.find("\"name\":\"" + name + "\"") != std::string::npos)
            out.push_back(line);
    return out;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

TEST(GarageTest, FirstLaunchRacesTheTutorialRaceCollectsAndGoesToTheGarage) {
    Garage g;
    e2e::ProgramResult r = g.Play(kTutorialRace + "wait 1\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(InOrder(r.output, {"SceneManager, Loading scene GamePlay", "GamePlayManager, Length of the Race : 3000",
                                   "Showing Tutorial UI", "CarController, Level Has Finished showing Game over UI",
                                   "SceneManager, Loading scene MainMenu"}))
        << r.output;
    const std::string save = Dump(g.dir());
    const int64_t money = std::stoll(Field(save, "money"));
    EXPECT_GT(money, 0);
    EXPECT_EQ(Field(save, "isUserPlayedTutorial"), "false");  // the garage's first merge sets it
    const auto over = Events(g.dir(), "GameOver");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NE(over[0].find("\"Is_TutorialMatch\":\"0\""), std::string::npos) << over[0];
    // The purse shown and reported is the purse paid.
    EXPECT_NE(over[0].find("\"CoinsReward\":\"" + MoneyText::Format(money) + "\""), std::string::npos) << over[0];
    EXPECT_EQ(Events(g.dir(), "GameStart").size(), 1u);
}

TEST(GarageTest, ASecondRaceFromTheGarageHasItsOwnFieldAndPays) {
    Garage g;
    ASSERT_EQ(g.Play(kTutorialUntilPurchase + kTutorialMerge).status, 0);
    const int64_t before = std::stoll(Field(Dump(g.dir()), "money"));
    e2e::ProgramResult r = g.Play("wait 1\ntap RaceButton\nwait 49\ntap GameOverPanel/CollectButton\nwait 4\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Count(r.output, "Showing Tutorial UI"), 0u);
    EXPECT_EQ(Count(r.output, "Ai car Controller  - car Index - 14 "), 1u);  // a fresh field of fourteen
    EXPECT_TRUE(InOrder(r.output, {"SceneManager, Loading scene GamePlay", "CarController, Level Has Finished",
                                   "SceneManager, Loading scene MainMenu"}))
        << r.output;
    EXPECT_GT(std::stoll(Field(Dump(g.dir()), "money")), before);
    const auto over = Events(g.dir(), "GameOver");
    ASSERT_EQ(over.size(), 2u);
    EXPECT_NE(over[1].find("\"Is_TutorialMatch\":\"1\""), std::string::npos) << over[1];
}
