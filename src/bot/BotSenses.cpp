/*
 * Folds two JSON feeds from the game into plain fields the bot can read. ReadEvent takes trace
 * lines one at a time and updates lasting state: counters, flags, places heard and names opened or
 * unlocked. Because later lines are judged against what earlier ones left, they must arrive in the
 * order they happened. ReadHud instead replaces the buttons, texts, puzzle, task and hint with
 * each snapshot. Both can raise the game-over flag, and a scene load in the trace wipes much of
 * what belonged to the level before.
 */
#include "bot/BotSenses.h"

#include <algorithm>
#include <cmath>

#include "platform/io/JsonValue.h"

namespace qm {
namespace {

// A missing key and a value that is not a string both give an empty string, so comparisons with a
// literal in ReadEvent simply fail.
std::string Str(const JsonValue& o, std::string_view key) {
    const JsonValue* v = o.Find(key);
    const std::string* s = v ? v->AsString() : nullptr;
    return s ? *s : std::string();
}
// ReadEvent often passes a field's present value as `fallback`, so an event that lacks the number
// leaves that field as it was.
double Num(const JsonValue& o, std::string_view key, double fallback = 0) {
    const JsonValue* v = o.Find(key);
    return v && v->AsNumber() ? *v->AsNumber() : fallback;
}
bool Flag(const JsonValue& o, std::string_view key) {
    const JsonValue* v = o.Find(key);
    return v && v->AsBool() && *v->AsBool();
}

// `rectKey` names the array holding the rectangle, as the puzzle keeps two of them, "board" and
// "exit", in one object. An array of [10, 20, 100, 40] gives x 10, y 20, width 100, height 40 and
// so a centre of (60, 40). Without exactly four entries the rectangle stays all zero.
HudButton Picture(const JsonValue& b, const char* rectKey) {
    HudButton hb;
    hb.name = Str(b, "name");
    hb.interactable = Flag(b, "interactable");
    hb.face = Str(b, "face");
    if (const JsonValue* r = b.Find(rectKey); r && r->Items().size() == 4) {
        hb.x = static_cast<float>(r->Items()[0].AsNumber().value_or(0));
        hb.y = static_cast<float>(r->Items()[1].AsNumber().value_or(0));
        hb.width = static_cast<float>(r->Items()[2].AsNumber().value_or(0));
        hb.height = static_cast<float>(r->Items()[3].AsNumber().value_or(0));
    }
    return hb;
}

// Built afresh each time, so a snapshot without a puzzle object turns `shown` off and drops the
// old pictures.
HudPuzzle ReadPuzzle(const JsonValue* p) {
    HudPuzzle out;
    if (!p || !p->IsObject()) return out;
    out.shown = true;
    out.board = Picture(*p, "board");
    out.exit = Picture(*p, "exit");
    if (const JsonValue* list = p->Find("pictures"))
        for (const JsonValue& b : list->Items()) out.pictures.push_back(Picture(b, "rect"));
    return out;
}

}  // namespace

// A line that does not parse to an object is dropped before a field is touched. The branches form
// one else-if chain, so an event is handled by the first that matches.
void BotSenses::ReadEvent(std::string_view line) {
    std::string error;
    std::optional<JsonValue> doc = JsonValue::Parse(line, error);
    if (!doc || !doc->IsObject()) return;
    const JsonValue& e = *doc;
    const std::string event = Str(e, "event");
    // Frame and time are taken before the branches, which stamp steps, sounds and adverts with
    // them.
    frame = static_cast<long long>(Num(e, "frame", static_cast<double>(frame)));
    gameTime = Num(e, "time", gameTime);
    if (event == "noise" && Str(e, "source") == "step") {
        const JsonValue* p = e.Find("position");
        if (p && p->Items().size() == 3)
            steps.push_back({{static_cast<float>(*p->Items()[0].AsNumber()),
                              static_cast<float>(*p->Items()[1].AsNumber()),
                              static_cast<float>(*p->Items()[2].AsNumber())},
                             frame,
                             static_cast<int>(Num(e, "level", 1))});
    } else if (event == "quest_start") {
        quest = static_cast<int>(Num(e, "quest", quest));
        ++questStarts;
    } else if (event == "quest_finish") {
        finished.insert(static_cast<int>(Num(e, "quest", -1)));
        questsFinished = static_cast<int>(finished.size());
    } else if (event == "chapter_start") {
        chapter = static_cast<int>(Num(e, "chapter", chapter));
    } else if (event == "look_target") {
        lookTarget = Str(e, "name");
    } else if (event == "player_caught") {
        ++catches;
    } else if (event == "revival_popup") {
        revivalOpen = Flag(e, "shown");
    } else if (event == "revival") {
        ++revivals;
        revivalOpen = false;
    } else if (event == "golden_apples") {
        // Spending shows as a negative change: -5 adds 5 to `applesSpent`, while a gain alters
        // only the balance.
        apples = static_cast<int>(Num(e, "balance", apples));
        const double change = Num(e, "change");
        if (change < 0) applesSpent += static_cast<int>(-change);
    } else if (event == "game_over") {
        gameOver = gameOver || Str(e, "stage") == "panel";
    } else if (event == "freeze_start" || event == "shock_start") {
        controlsFrozen = true;
    } else if (event == "freeze_end" || event == "shock_end") {
        controlsFrozen = false;
    } else if (event == "advert" && Str(e, "kind") != "banner") {
        // Banners were let out by the condition above, so they never set `advertShown`. The
        // rewarded flag and the time stay after the card closes, until the next one is shown.
        const std::string outcome = Str(e, "outcome");
        if (outcome == "shown") {
            advertShown = true;
            advertRewarded = Str(e, "kind") == "rewarded";
            advertShownAt = gameTime;
        }
        if (outcome == "closed" || outcome == "completed" || outcome == "skipped") advertShown = false;
    } else if (event == "panel") {
        const std::string name = Str(e, "name");
        if (name == "TapPanel") tapPanelShown = Flag(e, "shown");
        if (name == "NotePanel") notePanel = Flag(e, "shown");
        if (name == "CodeLockPanel") codePanel = Flag(e, "shown");
    } else if (event == "sound" && !droneAlarming.empty() && Str(e, "source") == droneAlarming) {
        if (const JsonValue* p = e.Find("position"); p && p->Items().size() == 3) {
            droneHeard = {static_cast<float>(p->Items()[0].AsNumber().value_or(0)),
                          static_cast<float>(p->Items()[1].AsNumber().value_or(0)),
                          static_cast<float>(p->Items()[2].AsNumber().value_or(0))};
            droneHeardAt = gameTime;
        }
    } else if (event == "sound" && (Str(e, "source") == "Neighbour" || Str(e, "source") == "Voice")) {
        if (const JsonValue* p = e.Find("position"); p && p->Items().size() == 3) {
            neighbourHeard = {static_cast<float>(p->Items()[0].AsNumber().value_or(0)),
                              static_cast<float>(p->Items()[1].AsNumber().value_or(0)),
                              static_cast<float>(p->Items()[2].AsNumber().value_or(0))};
            neighbourHeardAt = gameTime;
        }
    } else if (event == "sound" && Str(e, "source") == "Officer") {
        if (const JsonValue* p = e.Find("position"); p && p->Items().size() == 3) {
            const float x = static_cast<float>(p->Items()[0].AsNumber().value_or(0));
            // Two steps close together tell the way he walks; a pause between them says nothing.
            if (officerHeardAt >= 0 && gameTime - officerHeardAt < 2 && std::fabs(x - officerHeard.x) > 0.05f)
                officerEastward = x > officerHeard.x;
            // Stored only after the comparison above, which needs the step before. With steps at x
            // 4.0 and then 4.5 a second apart he walks east; at 4.0 and 4.03 the direction known
            // so far is kept.
            officerHeard = {x, static_cast<float>(p->Items()[1].AsNumber().value_or(0)),
                            static_cast<float>(p->Items()[2].AsNumber().value_or(0))};
            officerHeardAt = gameTime;
        }
    } else if (event == "door_move") {
        // A door that has not moved since the scene loaded has no entry, which is different from
        // one recorded as shut.
        doorOpen[Str(e, "name")] = Flag(e, "open");
    } else if ((event == "chase_start" || event == "chase_end") && Str(e, "enemy") == "neighbor") {
        neighbourChasing = event == "chase_start";
    } else if (event == "quest_kind" && Str(e, "kind") == "InitBasementQuest") {
        const std::string state = Str(e, "state");
        if (state == "neighbour_down") neighbourDown = true;
        if (state == "neighbour_away") neighbourDown = false;
    } else if (event == "drone_state") {
        const std::string name = Str(e, "name"), state = Str(e, "state");
        // The latest drone to raise the alarm is the one followed, and only its own next state
        // ends the alarm. If A alarms, a change in B is ignored; A going to "KnockedOut" sets the
        // flag and clears the name, and any other state clears the name with the flag false.
        if (state == "Alarm") {
            droneAlarming = name;
            droneKnockedOut = false;
        } else if (name == droneAlarming) {
            droneKnockedOut = state == "KnockedOut";
            droneAlarming.clear();
        }
    } else if (event == "slot_to_hand") {
        inHand = Str(e, "item");
    } else if (event == "inventory_remove" && Str(e, "item") == inHand) {
        inHand.clear();  // used from the hand: the valve fitted to its gate
    } else if (event == "turret_switch") {
        if (Flag(e, "on"))
            turretsOff.erase(Str(e, "name"));
        else
            turretsOff.insert(Str(e, "name"));
    } else if (event == "thrown") {
        inHand.clear();
        emptyHandLowest = kEmptyHandLowest;
    } else if (event == "slot_put_back" || event == "key_activated") {
        emptyHandLowest = kEmptyHandLowest;
        inHand.clear();  // the activated key takes the old one's place in the inventory
    } else if (event == "lever_combination") {
        leversRight = Flag(e, "right");
    } else if (event == "unlock") {
        // The count goes up at every unlock, even of the same name, and outlives a scene load; the
        // set of names does not.
        ++unlocks;
        unlocked.insert(Str(e, "name"));
    } else if (event == "player_control") {
        playerControl = Flag(e, "enabled");
    } else if (event == "projectile_hit") {
        const std::string effect = Str(e, "effect");
        // The comparison adds 1 for a frozen or shocked neighbour and 0 for any other effect.
        neighbourHits += effect == "neighbor_frozen" || effect == "neighbor_shocked";
    } else if (event == "scene_loaded") {
        scene = Str(e, "name");
        levelLoads += scene == "SimpleGameLevel";
        // What was learnt of the old level must not pass for news of the new one: a door
        // remembered as open or a lock as undone may be shut again. Quest progress, apples and the
        // running counts are kept.
        tapPanelShown = notePanel = codePanel = neighbourChasing = neighbourDown = leversRight = false;
        playerControl = true;
        inHand.clear();
        // -1 means not heard yet. The officer's branch tests for it, so his first step in a new
        // level is not compared with one from the last.
        neighbourHeardAt = officerHeardAt = droneHeardAt = -1;
        doorOpen.clear();
        unlocked.clear();
        turretsOff.clear();
        emptyHandLowest = kFirstEmptyHandLowest;
        droneAlarming.clear();
        steps.clear();
    }
}

// A snapshot that fails to parse leaves the previous one standing whole. A good one rebuilds
// `buttons`, so pointers got from Button before this call must not be used after it.
void BotSenses::ReadHud(std::string_view json) {
    std::string error;
    std::optional<JsonValue> doc = JsonValue::Parse(json, error);
    if (!doc || !doc->IsObject()) return;
    buttons.clear();
    if (const JsonValue* list = doc->Find("buttons"))
        for (const JsonValue& b : list->Items()) buttons.push_back(Picture(b, "rect"));
    texts.clear();
    if (const JsonValue* list = doc->Find("texts"))
        for (const JsonValue& t : list->Items()) texts.emplace_back(Str(t, "name"), Str(t, "text"));
    puzzle = ReadPuzzle(doc->Find("puzzle"));
    // The game-over panel: its text and its way back to the menu (the pause panel has the
    // button without the text), standing half a second (a scene's first frame may show
    // what its start hides).
    gameOverFrames = Button("ToMenu") && !Text("Body").empty() ? gameOverFrames + 1 : 0;
    // One snapshot without the panel sets the count back to 0, so 29 in a row and a gap start
    // over. Once raised, the flag is not lowered here.
    gameOver = gameOver || gameOverFrames >= kGameOverFrames;
    task = Str(*doc, "task");
    hint = Str(*doc, "hint");
}

// An empty result can also mean that the text is shown but has nothing in it.
std::string BotSenses::Text(std::string_view name) const {
    for (const auto& [n, t] : texts)
        if (n == name) return t;
    return {};
}

// Null when no button of that name is in the last snapshot; of several with the same name, the
// first listed wins.
const HudButton* BotSenses::Button(std::string_view name) const {
    for (const HudButton& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace qm
