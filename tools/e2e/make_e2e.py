#!/usr/bin/env python3
"""Writes the end-to-end scenario files tests/scenarios/e2e_*.scn.

The scenario language has no loops, so whole runs (a story country, an arcade
run of seven games) are written out here. The generator keeps a small model of
the scoring rules (combo up to 99; a correct answer adds 100 + combo, a wrong
walkthrough answer takes 50, a boss hit adds 1 + combo and takes
int(15 + combo / 10) health) so every stage's score check is derived, not
copied from a run.

Draw steering, from the stage code:
  0.3  every China / Philippines / Dubai passenger legal (int(0.3*40)=12,
       int(0.3*22)=6, int(0.3*20)=6 are below 20 / 10 / 10); every conveyor
       spawn one bag (rsn int(0.9)+1 = 1), legal (int(0.3*36)=10 < 18), lane 1;
       every handheld tray legal (int(0.3*35)=10 < 17); every rune roll 31
       (a rune needs 5 or less on a stage, 2 or less in a fight).
  0.9  an illegal passenger (int(0.9*40)=36, int(0.9*20)=18).

Usage: python3 tools/e2e/make_e2e.py           (from anywhere; writes next to the other scenarios)
       python3 tools/e2e/make_e2e.py --check   (writes nothing; fails if a file differs from what it would write)
"""

import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "scenarios")
CHECK = "--check" in sys.argv[1:]
STALE = []

# Passengers a walkthrough shows when every one is let through: each takes
# its walk-in, a one-second stand and the walk-out of 80 px steps, 42 to 44
# frames at 30 frames a second (about 1.45 s); the stage ends at the first new
# passenger once the 30 s clock shows 0, so 21 come in China and the Philippines.
WALK_PASSENGERS = {"china": 21, "philippines": 21}
# Conveyor bags: one a spawn tick, ticks 1..29 (tick 30 brings the results).
# A China bag needs 96 frames (3.2 s at 7 px a frame) from the top of the belt
# to its end, a Philippine one 67 frames (10 px): the last bags are still on
# the belt when the results come, and they are still judged as they run off
# (the game does so today: the score and lives still change after the results).
CONVEYOR_BAGS = {"china": (27, 2), "philippines": (28, 1)}  # (judged in play, still on the belt)

STAGES = {
    "china": dict(walk="China_Walkthrough", walk_score="score_c1", walk_target="target_c1",
                  conv="China_Conveyor", conv_score="scorecon", conv_result="c2_result",
                  hand="China_Handheld", hand_score="score_hand", hand_result="c3_result",
                  hand_clock="Gametimer_hand", legal_tray="Legal_Hand11", legal_adds_combo=False,
                  briefing="Tutorial_4", tut_next="next_tut4", boss_next="next_bossballoon",
                  boss="Boss", boss_sprite="boss1", boss_hp=2200, boss_hp_field="currentHP",
                  boss_input="tap", walk_targets=(1000, 2000, 3000)),
    "philippines": dict(walk="Philippines_Walkthrough", walk_score="score_p1", walk_target="target_p1",
                        conv="Philippines_Conveyor", conv_score="p2_scorecon", conv_result="p2_result",
                        hand="Philippines_Handheld", hand_score="p3_score_hand", hand_result="p3_result",
                        hand_clock="p3_Gametimer_hand", legal_tray="Legal_Hand11", legal_adds_combo=True,
                        briefing="Tutorial_5", tut_next="next_tut5", boss_next="next_boss2balloon",
                        boss="Boss2", boss_sprite="boss2", boss_hp=2700, boss_hp_field="boss2_currentHP",
                        boss_input="click", walk_targets=(1300, 2000, 3800)),
}


class Model:
    """Score, combo and lives as the game keeps them."""

    def __init__(self):
        self.score = 0
        self.combo = 0
        self.lives = 3

    def correct(self, adds_combo_first=False):
        if adds_combo_first:
            self.score += self.combo
        self.combo = min(99, self.combo + 1)
        self.score += 100 + self.combo

    def wrong_walk(self):
        self.score = max(0, self.score - 50)
        self.combo = 0
        self.lives -= 1

    def boss_hit(self, hp):
        self.combo = min(99, self.combo + 1)
        # The game computes int(hp - (15 + combo / 10)), truncating toward zero.
        hp = int(hp - (15 + self.combo / 10.0))
        self.score += 1 + self.combo
        return hp


class Writer:
    def __init__(self, header):
        self.lines = ["# " + h if h else "#" for h in header]

    def __call__(self, *lines):
        self.lines.extend(lines)

    def comment(self, text):
        self.lines.append("")
        self.lines.append("# " + text)

    def save(self, name):
        path = os.path.join(OUT, name)
        text = "# Written by tools/e2e/make_e2e.py; change the generator, not this file.\n" + "\n".join(self.lines) + "\n"
        if CHECK:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                STALE.append(os.path.normpath(path))
            return
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", os.path.normpath(path))


# ---- Blocks shared by the files -------------------------------------------

def walkthrough_all_legal(w, m, scene, score_label, passengers, tap_results=True):
    """Every passenger legal and let through: each one is a correct answer."""
    w("rand clear", "rand 0.3*200")
    w(f"until field result cleared")
    w(f"expect field passengers {passengers}")
    for _ in range(passengers):
        m.correct()
    w(f"expect state score {m.score}", f"expect label {score_label} {m.score}",
      f"expect state combo {m.combo}", f"expect state lives {m.lives}",
      "expect visible go")


def conveyor_all_legal(w, m, country, score_label, result_field):
    """One legal bag a spawn tick, all let run off the belt: each is correct."""
    in_play, left = CONVEYOR_BAGS[country]
    w("rand clear", "rand 0.3*200")
    w(f"until field {result_field} cleared")
    for _ in range(in_play):
        m.correct()
    w(f"expect state score {m.score}", f"expect field bags {left}")
    w("# The last bags still run off after the results and are judged too.")
    w("until field bags 0")
    for _ in range(left):
        m.correct()
    w(f"expect state score {m.score}", f"expect label {score_label} {m.score}", "expect visible go")


def handheld_all_legal(w, m, c, sorts_before_end=29):
    """A legal tray comes at once after each sort; one sorted a second."""
    tray = c["legal_tray"]
    w("rand clear", "rand 0.3*200")
    w(f"until count {tray} 1")
    w(f"# One tray sorted a second, well inside its expiry; the next comes at once.")
    for i in range(sorts_before_end):
        w(f"drag {tray} 120 415")
        m.correct(adds_combo_first=c["legal_adds_combo"])
        w("wait 1000")
    w(f"expect state score {m.score}")
    w(f"# The clock reaches 0; the stage ends with the next tray sorted.")
    w(f"until field {c['hand_clock']} 0", f"expect field {c['hand_result']} \"\"")
    w(f"drag {tray} 120 415")
    m.correct(adds_combo_first=c["legal_adds_combo"])
    w(f"expect field {c['hand_result']} cleared", f"expect state score {m.score}",
      f"expect label {c['hand_score']} {m.score}", "expect visible go")


def boss_fight(w, m, sprite, hp, hp_field, how):
    """Hits from the moment he shows, before his clock's first tick brings a
    bomb; at no health left the next hit starts the defeat."""
    w("rand clear", "rand 0.3*400")
    w(f"until count {sprite} 1")
    w(f"# {how.capitalize()}s from the moment he shows, before his clock's first tick;")
    w(f"# each takes int(15 + combo / 10) health, and once none is left the next starts the defeat.")
    while hp > 0:
        hp = m.boss_hit(hp)
        w(f"{how} {sprite}")
    w(f"expect field {hp_field} {hp}", f"expect state score {m.score}", f"expect state combo {m.combo}")
    w(f"{how} {sprite}", "expect log \"You win!\"", f"expect absent {sprite}")
    w(f"expect state score {m.score}")


def story_country(w, m, country):
    """A whole story country from its page's Go to the boss's ending screen."""
    c = STAGES[country]
    t_walk, t_conv, t_hand = c["walk_targets"]
    w.comment(f"{country}: tutorial 1 and the item list, then the walkthrough.")
    w("click btn_goTutorial", "expect scene Tutorial_1", "click skip_tut1", "expect scene Illegal_Items",
      "click btnGo", f"expect scene {c['walk']}", f"expect state target_score {t_walk}",
      f"expect label {c['walk_target']} {t_walk}", f"expect state play_country {country}")
    w("# Every passenger legal, let through: each one a correct answer.")
    walkthrough_all_legal(w, m, c["walk"], c["walk_score"], WALK_PASSENGERS[country])
    w("tap go", "expect scene Tutorial_2")

    w.comment(f"{country}: tutorial 2, the item list, the conveyor; every bag legal and let pass.")
    w("click skip_tut2", "expect scene Illegal_Items_2", "click btnGo_Con", f"expect scene {c['conv']}",
      f"expect state target_score {t_conv}", "expect state lives 3")
    conveyor_all_legal(w, m, country, c["conv_score"], c["conv_result"])
    w("tap go", "expect scene Tutorial_3")

    w.comment(f"{country}: tutorial 3, the item list, the handheld; every tray legal, into the good bin.")
    w("click skip_tut3", "expect scene Illegal_Items_3", "click btnGo_Hand", f"expect scene {c['hand']}",
      f"expect state target_score {t_hand}")
    handheld_all_legal(w, m, c)
    w("click go", f"expect scene {c['briefing']}")

    w.comment(f"{country}: the boss briefing in three steps, then the fight, won by hits alone.")
    w(f"click {c['tut_next']}", f"click {c['boss_next']}", f"click {c['tut_next']}", f"expect scene {c['boss']}")
    boss_fight(w, m, c["boss_sprite"], c["boss_hp"], c["boss_hp_field"], c["boss_input"])
    w("# The defeat plays five seconds, then the ending screen.")
    w("until scene Ending_Game", f"expect state score {m.score}", "expect state lives 3")
    w("expect label congrats_txt \"Congratulations Ana! You successfully defeated the boss!\"")


def new_story_game(w, name="Ana", officer=2):
    w("start", "click btn_story", "click newGame", f"click btn_officer{officer}",
      f"type input_name {name}", "click btn_next", "expect scene \"Country Selection\"")


# ---- 1. One story country -------------------------------------------------

def story_china():
    w = Writer(["A whole story country: China from a new game to its boss and the ending,",
                "then back on the country page with the Philippines open."])
    new_story_game(w)
    w("expect sql \"SELECT ID,username,character,country FROM users_progress\" \"1|Ana|officer2|china\"")
    w("expect visible btn_goTutorial", "click next_country", "expect visible lock_country", "click prev_country")
    m = Model()
    story_country(w, m, "china")
    w.comment("Save: the story score goes to its table; the saved game now stands at the Philippines.")
    w("expect sql \"SELECT COUNT(*) FROM story_hscores\" 0")
    w("click save_Story", "expect scene \"Country Selection\"")
    w(f"expect sql \"SELECT username,score FROM story_hscores\" \"Ana|{m.score}\"")
    w("expect sql \"SELECT country FROM users_progress\" philippines", "expect state country philippines")
    w("expect state score 0", "expect state combo 0")
    w("click next_country", "expect visible phil_flag", "expect hidden lock_country",
      "expect visible btn_goTutorial", "expect state play_country philippines")
    w("click next_country", "expect visible dubai_flag", "expect visible lock_country",
      "expect hidden btn_goTutorial")
    w.save("e2e_story_china.scn")


# ---- 2. Replaying China from a saved game at Dubai -------------------------

def replay_china():
    w = Writer(["A saved game at Dubai replays China: the progress is set back to the Philippines.",
                "China and the Philippines are played in full first; the game restarts in between."])
    new_story_game(w)
    m = Model()
    story_country(w, m, "china")
    w("click save_Story", "expect sql \"SELECT country FROM users_progress\" philippines")
    china_score = m.score

    w.comment("The Philippines page, now open, and its whole country.")
    w("click next_country", "expect hidden lock_country")
    m = Model()
    story_country(w, m, "philippines")
    w("click save_Story", "expect scene \"Country Selection\"")
    phil_score = m.score
    w("expect sql \"SELECT country FROM users_progress\" dubai")
    w(f"expect sql \"SELECT username,score FROM story_hscores ORDER BY ID\" \"Ana|{china_score};Ana|{phil_score}\"")

    w.comment("A new start; the saved game is loaded: every country open.")
    w("restart", "expect scene \"Main Menu\"", "click btn_story", "click loadGame",
      "expect label row#1 \"1|Ana|officer2|dubai\"", "click row#1", "click btnGo_Load",
      "expect scene \"Country Selection\"", "expect state country dubai")
    w("click next_country", "expect hidden lock_country", "click next_country", "expect hidden lock_country",
      "expect visible btn_goTutorial", "expect state play_country dubai")
    w("click prev_country", "click prev_country", "expect state play_country china")
    m = Model()
    story_country(w, m, "china")
    w("expect sql \"SELECT country FROM users_progress\" philippines", "expect state country philippines")
    w("click save_Story", "expect scene \"Country Selection\"")
    w(f"expect sql \"SELECT score FROM story_hscores ORDER BY ID\" \"{china_score};{phil_score};{m.score}\"")
    w("click next_country", "expect hidden lock_country", "click next_country", "expect visible lock_country",
      "expect hidden btn_goTutorial")
    w.save("e2e_replay_china.scn")


# ---- 3. An arcade run ------------------------------------------------------

def arcade_enter(w, m, gplayed, scene, target=None):
    """Go from the Arcade screen: the pick's game, counted, with its target."""
    w("expect scene Arcade", f"expect label gplayedtext \"Played: {gplayed}\"", "click arcade_btnGo",
      f"expect scene {scene}", f"expect state gplayed {gplayed + 1}", f"expect state lives {m.lives}",
      f"expect state score {m.score}", f"expect state arcade_target {1500 + 1000 * (gplayed + 1)}")
    if target is not None:
        w(f"expect state target_score {target}")


def arcade_pick(w, value, pick):
    w("rand clear", f"rand {value}")
    w(f"# The next Arcade screen draws {value}: pick {pick}.")


def arcade_run():
    w = Writer(["An arcade run of seven games: lives and score carry from game to game, the",
                "targets rise by 1000, game 5 is the forced Boss 3, and the failed last game",
                "ends the run in the arcade high scores."])
    m = Model()
    w("start", "click btn_arcade", "click btn_officer1", "type input_name Kai")
    arcade_pick(w, 0.05, 1)
    w("click btn_next", "expect state rand 1")

    w.comment("Game 1, China walkthrough, target 1500: the first passenger illegal and let")
    w("# through (a life lost), then only legal ones.")
    arcade_enter(w, m, 0, "China_Walkthrough", 1500)
    w("expect label target_c1 1500")
    w("rand 0.9 0.3*200")
    w("until log wrong!", "expect state lives 2")
    m.wrong_walk()
    w("until field result cleared")
    walk = WALK_PASSENGERS["china"]
    w(f"expect field passengers {walk}")
    for _ in range(walk - 1):
        m.correct()
    w(f"expect state score {m.score}", "expect visible go", "expect absent retry")
    arcade_pick(w, 0.1, 2)
    w("tap go")
    w("# Two lives carried to the Arcade screen: its first badge is hidden.")
    w("expect state rand 2", "expect hidden arcade_badge1", "expect visible arcade_badge2",
      "expect visible arcade_badge3")

    w.comment("Game 2, China conveyor, target 2500: single legal bags, all let pass.")
    arcade_enter(w, m, 1, "China_Conveyor", 2500)
    w("expect label target_con 2500")
    conveyor_all_legal(w, m, "china", "scorecon", "c2_result")
    w("expect state lives 2")
    arcade_pick(w, 0.25, 3)
    w("tap go", "expect state rand 3")

    w.comment("Game 3, China handheld, target 3500: legal trays into the good bin.")
    arcade_enter(w, m, 2, "China_Handheld", 3500)
    w("expect label target_hand 3500")
    handheld_all_legal(w, m, STAGES["china"])
    arcade_pick(w, 0.3182, 4)
    w("click go", "expect state rand 4")

    w.comment("Game 4, Boss 1: a fight sets no target of its own; a win leads straight back.")
    arcade_enter(w, m, 3, "Boss", 3500)
    boss_fight(w, m, "boss1", 2200, "currentHP", "tap")
    w("rand clear", "rand 0.5")
    w("# Four games played: the next pick is forced to 12, whatever the draw.")
    w("until scene Arcade", "expect state rand 12", "expect state lives 2", f"expect state score {m.score}")

    w.comment("Game 5, the forced Boss 3.")
    arcade_enter(w, m, 4, "Boss3", 3500)
    boss_fight(w, m, "boss3", 3200, "boss3_currentHP", "tap")
    w("rand clear", "rand 0.5")
    w("until scene Arcade", "expect state rand 6")

    w.comment("Game 6, Philippines conveyor, target 6500: single legal bags again.")
    arcade_enter(w, m, 5, "Philippines_Conveyor", 6500)
    w("expect label p2_target_con 6500")
    before = m.score
    conveyor_all_legal(w, m, "philippines", "p2_scorecon", "p2_result")
    w(f"# This game alone earned {m.score - before}, less than its target: the run's total clears it.")
    w("expect visible cleared")
    arcade_pick(w, 0.75, 9)
    w("tap go", "expect state rand 9")

    w.comment("Game 7, Dubai walkthrough, target 7500: two illegal passengers let through")
    w("# take the two lives left; the game fails and offers home alone.")
    arcade_enter(w, m, 6, "Dubai_Walkthrough", 7500)
    w("rand clear", "rand 0.9*10")
    w("until field result failed")
    m.wrong_walk()
    m.wrong_walk()
    w("expect field passengers 2", "expect state lives 0", f"expect state score {m.score}",
      "expect visible failed", "expect visible homebtn", "expect absent retry", "expect absent go")
    w("tap homebtn", "expect scene Arcade_High_Scores")
    w(f"expect sql \"SELECT username,score FROM arcade_hscores\" \"Kai|{m.score}\"")
    w("expect label arcade_names \"Kai\\n\"", f"expect label arcade_scores \"{m.score}\\n\"")
    w.save("e2e_arcade_run.scn")


# ---- 4. Data across a restart ---------------------------------------------

def restart():
    w = Writer(["Saved games and both score tables survive a restart of the game."])
    w.comment("A story game (saved at once) whose walkthrough fails: two legal passengers,")
    w("# then three illegal ones let through. Home records the story score.")
    new_story_game(w, name="Ana", officer=2)
    w("click btn_goTutorial", "click skip_tut1", "click btnGo", "expect scene China_Walkthrough")
    m = Model()
    w("rand 0.3*4 0.9*3")
    w("until field result failed")
    m.correct(); m.correct(); m.wrong_walk(); m.wrong_walk(); m.wrong_walk()
    story = m.score
    w(f"expect state score {story}", "expect visible retry", "tap homebtn", "expect scene \"Story_High Scores\"")
    w(f"expect label story_scores \"{story}\\n\"")

    w.comment("An arcade run: the China walkthrough (pick 1), three legal passengers, then three illegal.")
    w("click home_btn", "expect scene \"Main Menu\"", "click btn_arcade", "click btn_officer4",
      "type input_name Kai", "rand clear", "rand 0.05", "click btn_next", "expect state rand 1",
      "click arcade_btnGo", "expect scene China_Walkthrough")
    m = Model()
    w("rand 0.3*6 0.9*3")
    w("until field result failed")
    for _ in range(3):
        m.correct()
    for _ in range(3):
        m.wrong_walk()
    arcade = m.score
    w(f"expect state score {arcade}", "expect absent retry", "tap homebtn", "expect scene Arcade_High_Scores")
    w(f"expect label arcade_scores \"{arcade}\\n\"")

    w.comment("The game ends and starts again on the same data.")
    w("restart", "expect scene \"Main Menu\"", "expect state score 0", "expect state username \"\"")
    w("expect sql \"SELECT ID,username,character,country FROM users_progress\" \"1|Ana|officer2|china\"")
    w(f"expect sql \"SELECT username,score FROM story_hscores\" \"Ana|{story}\"")
    w(f"expect sql \"SELECT username,score FROM arcade_hscores\" \"Kai|{arcade}\"")

    w.comment("The same through the screens: the saved game, then both high-score lists.")
    w("click btn_story", "click loadGame", "expect scene \"Load Game\"",
      "expect label row#1 \"1|Ana|officer2|china\"", "expect absent row#2",
      "click row#1", "expect state username Ana", "click btnGo_Load", "expect scene \"Country Selection\"",
      "expect state row_ID 1", "expect state country china")
    w("click go1_back", "click SG_home_btn", "expect scene \"Main Menu\"")
    w("click btn_highscore", "click HS_Story", "expect scene \"Story_High Scores\"",
      "expect label story_names \"Ana\\n\"", f"expect label story_scores \"{story}\\n\"")
    w("click home_btn", "click btn_highscore", "click HS_Arcade", "expect scene Arcade_High_Scores",
      "expect label arcade_names \"Kai\\n\"", f"expect label arcade_scores \"{arcade}\\n\"")
    w.save("e2e_restart.scn")


if __name__ == "__main__":
    story_china()
    replay_china()
    arcade_run()
    restart()
    if STALE:
        sys.exit("not what the generator writes (run tools/e2e/make_e2e.py): " + ", ".join(STALE))
