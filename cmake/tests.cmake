# The test programs, the scripts that play the game, the code that must not build, the sanitizers' own report, and the
# fuzzers.

include(GoogleTest)

set(TORVANE_TEST_TIMEOUT 900)

function(torvane_test_style target)
  torvane_style(${target} test)
  torvane_see(${target} ${all_layers})
  target_include_directories(${target} PRIVATE tests tools .)
  target_compile_definitions(${target} PRIVATE GTEST_HAS_PTHREAD=1)
endfunction()

function(torvane_test_support name)
  if(ARGN)
    add_library(${name} OBJECT ${ARGN})
    torvane_test_style(${name})
  endif()
endfunction()

function(torvane_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES")
  torvane_glob(sources ${arg_FOLDERS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  torvane_test_style(${name})
  torvane_link(${name} ${arg_USES} GTest::gmock_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT ${TORVANE_TEST_TIMEOUT})
endfunction()

# tests/support serves every test program; its folders services/ and game/ serve the programs that link those layers.
file(GLOB engine_support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
torvane_glob(services_support_sources tests/support/services)
torvane_glob(game_support_sources tests/support/game)
torvane_test_support(engine_support ${engine_support_sources})
torvane_test_support(services_support ${services_support_sources})
torvane_test_support(game_support ${game_support_sources})

torvane_test_program(engine_tests FOLDERS tests/engine USES engine engine_support)
# A Latin-1 locale, made from the C library's sources (`locales`) for a test that reads the content in it, since a
# machine has few made, often none but C.
set(latin1_locale ${PROJECT_BINARY_DIR}/locales/latin1)
add_custom_command(OUTPUT ${latin1_locale}/LC_CTYPE COMMAND localedef -i en_US -f ISO-8859-1 ${latin1_locale})
add_custom_target(latin1_locale DEPENDS ${latin1_locale}/LC_CTYPE)
add_dependencies(engine_tests latin1_locale)
torvane_test_program(services_tests FOLDERS tests/services tests/local_server
                     USES engine services local_server engine_support services_support)
add_dependencies(services_tests torvane-server)
torvane_test_program(game_tests FOLDERS tests/game tests/tools
                     USES ${all_layers} driver gallery engine_support services_support game_support)
set_property(TARGET game_tests APPEND PROPERTY LINK_DEPENDS ${packed_rooms})

# Each script at the top of tests/play is a test. What it writes lands in a folder of its own, build/<preset>/play/NAME,
# as each plays on a temporary data folder of its own: scripts that run at once never meet.
file(GLOB plays CONFIGURE_DEPENDS tests/play/*.play)
foreach(play ${plays})
  cmake_path(GET play STEM name)
  set(folder ${PROJECT_BINARY_DIR}/play/${name})
  file(MAKE_DIRECTORY ${folder})
  add_test(NAME Play.${name} COMMAND torvane-drive --seed 1 ${play} WORKING_DIRECTORY ${folder})
  # They are the longest tests, so they start first.
  set_tests_properties(Play.${name} PROPERTIES TIMEOUT ${TORVANE_TEST_TIMEOUT} COST 100)
endforeach()

# The gallery draws every screen at eight sizes, and fails where text is cut, crowded, too small or a term's key, or where
# the game logs an error.
foreach(sizes screens large_screens tablet_screens wide_screens narrow_screens square_screens squat_screens
              ultrawide_screens)
  add_test(NAME Gallery.${sizes} COMMAND torvane-content gallery ${PROJECT_BINARY_DIR}/gallery ${sizes}/)
  set_tests_properties(Gallery.${sizes} PROPERTIES TIMEOUT ${TORVANE_TEST_TIMEOUT} COST 50)
endforeach()

# A mistyped argument fails with one line that says why, and the status of bad usage, never as a check that found
# nothing. A row is a name, the command, the start of the line and the status. They run with no display, so that an
# option told only once a window is open fails for want of one, and one that is taken, as the least window is, gets no
# further than the display.
set(bad_arguments
    "content_command|torvane-content chek|torvane-content: The following argument was not expected: chek|2"
    "content_no_command|torvane-content|torvane-content: name what to do: check, gallery|2"
    "check_folder|torvane-content check no/such/folder|torvane-content: there is no content under|2"
    "gallery_filter|torvane-content gallery ${PROJECT_BINARY_DIR}/gallery no/such/page|torvane-content: no page matches|2"
    "drive_script|torvane-drive no/such.play|torvane-drive: cannot read no/such.play|2"
    "drive_window|torvane-drive --window 540 -|torvane-drive: --window takes a size like 540x960, from 64x64 to 8192x8192 pixels, not 540|2"
    "drive_server|torvane-drive --server ftp://x -|torvane-drive: --server takes local|2"
    "drive_option|torvane-drive - --windw 720x1280|torvane-drive: The following arguments were not expected: --windw 720x1280|2"
    "drive_option_alone|torvane-drive --bogus|torvane-drive: The following argument was not expected: --bogus|2"
    "drive_no_script|torvane-drive|torvane-drive: SCRIPT is required|2"
    "drive_seed|torvane-drive --seed -1 -|torvane-drive: --seed: -1 is not a whole number from 0 to|2"
    "server_option|torvane-server --data-dr ${PROJECT_BINARY_DIR}/server_option --port 0|torvane-server: The following arguments were not expected: --data-dr|2"
    "server_no_folder|torvane-server --port 0|torvane-server: --data-dir is required|2"
    "bench_filter|torvane-bench --benchmark_filter=NoSuch|Failed to match any benchmarks against regex: NoSuch|1"
    "game_server|torvane --server ftp://x --data-dir ${PROJECT_BINARY_DIR}/bad_server|torvane: --server takes local|2"
    "game_option|torvane --windw 720x1280|torvane: The following arguments were not expected: --windw 720x1280|2"
    "game_window|torvane --window 10x10|torvane: --window takes a size like 540x960, from 135x240 to 8192x8192 pixels, not 10x10|2"
    "game_small_window|torvane --window 200x200|torvane: --window takes a size like 540x960, from 135x240 to 8192x8192 pixels, not 200x200|2"
    "game_least_window|torvane --window 135x240 --data-dir ${PROJECT_BINARY_DIR}/least_window|torvane: there is no usable display|1"
    "game_data_folder|torvane --data-dir ${CMAKE_CURRENT_LIST_FILE}|torvane: Could not use the data folder .*: Not a directory. Choose a folder with --data-dir DIR|1")
foreach(row ${bad_arguments})
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 command)
  list(GET row 2 expected)
  list(GET row 3 status)
  separate_arguments(command UNIX_COMMAND "${command}")
  list(POP_FRONT command program)
  add_test(NAME BadArgument.${name} COMMAND sh -c "\"$0\" \"$@\" 2>&1 </dev/null; echo \"exit status $?\""
                                           $<TARGET_FILE:${program}> ${command})
  set_tests_properties(BadArgument.${name} PROPERTIES PASS_REGULAR_EXPRESSION
                                                      "${expected}[^\n]*\nexit status ${status}\n$"
                                                      ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")
endforeach()

# A check that finds no mistake prints nothing: its output is the list of mistakes, not what the tables say as they load.
add_test(NAME Content.check_without_mistakes_is_quiet
         COMMAND sh -c "\"$0\" check config/loot 2>&1 </dev/null; echo \"exit status $?\"" $<TARGET_FILE:torvane-content>)
set_tests_properties(Content.check_without_mistakes_is_quiet PROPERTIES PASS_REGULAR_EXPRESSION "^exit status 0\n$")

# A second copy on a data folder in use is refused before its window opens, with the reason. flock holds the folder's
# lock as the running copy does, so that no first copy has to be started and stopped round the second.
add_test(NAME BadArgument.game_second_copy
         COMMAND sh -c "mkdir -p \"$1\" && flock \"$1/.lock\" \"$0\" --data-dir \"$1\" 2>&1 </dev/null; echo \"exit status $?\""
                 $<TARGET_FILE:torvane> ${PROJECT_BINARY_DIR}/data_in_use)
set_tests_properties(BadArgument.game_second_copy PROPERTIES PASS_REGULAR_EXPRESSION
  "torvane: The data folder [^\n]*data_in_use is in use by another running copy. Choose a folder with --data-dir DIR\nexit status 1\n$"
  ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")

# In a real window, on a display of its own, the game stops drawing while its window is hidden and draws again once it
# is shown, through the window's own events: of the frames that it runs hidden, only the one in which it was hidden is
# drawn, since the event reaches the game in the next, which reads it before it settles whether to draw.
add_test(NAME Window.draws_only_while_shown COMMAND ${PROJECT_SOURCE_DIR}/tests/play/window/hidden.sh
                                                   $<TARGET_FILE:torvane> ${PROJECT_BINARY_DIR}/window_hidden)
set_tests_properties(Window.draws_only_while_shown PROPERTIES TIMEOUT 180 PASS_REGULAR_EXPRESSION
  "hidden: [0-1] of 40 frames drawn\nshown again: (3[0-9]|40) of 40 frames drawn\nexit status 0\n$")

# A window that another program destroys is closed: the game saves and quits with 0, as when its close button is pressed,
# where Xlib's own handler of the errors that SDL's next requests about the window bring would end it with 1. So is one
# destroyed while it is hidden, whose undrawn frames bring no error at all: the game would run on with no window.
add_test(NAME Window.destroyed_window_closes_the_game COMMAND ${PROJECT_SOURCE_DIR}/tests/play/window/destroyed.sh
                                                        $<TARGET_FILE:torvane> ${PROJECT_BINARY_DIR}/window_destroyed)
set_tests_properties(Window.destroyed_window_closes_the_game PROPERTIES TIMEOUT 300 PASS_REGULAR_EXPRESSION
  "^shown: exit status 0\nsaved savegame.json\nsaved settings.json\nhidden: exit status 0\nsaved savegame.json\nsaved settings.json\n$")

# On a laptop's screen, lower than the default window, that window shrinks to the screen's height, of the same shape,
# and stands whole on it, where it would hang a fifth of its height off the screen; a size asked for is kept.
add_test(NAME Window.default_window_fits_a_low_screen COMMAND ${PROJECT_SOURCE_DIR}/tests/play/window/small_screen.sh
                                                        $<TARGET_FILE:torvane> ${PROJECT_BINARY_DIR}/window_small_screen)
set_tests_properties(Window.default_window_fits_a_low_screen PROPERTIES TIMEOUT 180 PASS_REGULAR_EXPRESSION
  "^default window: 432x768 at 467,0, exit status 0\nasked 540x960 window: 540x960 at 413,-96, exit status 0\n$")

# A ';' in an expected output is escaped: CMake would split the expression there into two, of which either passes.

# The kill sweep tells and counts a play that ended by itself before its kill, as a crash does with nothing logged, and
# a relaunch that fails, though such a play writes no state for it to read: a driver that fails at once is killed too
# late, and relaunched to no avail.
add_test(NAME Sweep.kill_tells_a_play_ended_early_and_a_failed_relaunch
         COMMAND env DRIVE=/bin/false SEEDS=1 KILLS=1 TMPDIR=${PROJECT_BINARY_DIR}
                 ${PROJECT_SOURCE_DIR}/tests/play/sweeps/kill.sh)
set_tests_properties(Sweep.kill_tells_a_play_ended_early_and_a_failed_relaunch PROPERTIES PASS_REGULAR_EXPRESSION
  "^kill 1: the play had ended before it, with status 1: \nkill 1: the relaunch failed: \n2 failed\; outputs and logs in ")

# stand_in_sweep_test(NAME SWEEP PART VARIABLES EXPECTED LINE...): the test Sweep.NAME runs tests/play/sweeps/SWEEP.sh
# on a stand-in for PART (DRIVE, the driver, or GAME, the game) whose shell script is the LINEs, with the environment
# VARIABLES (a list) besides; what the sweep prints must match EXPECTED.
function(stand_in_sweep_test name sweep part variables expected)
  set(stand_in ${PROJECT_BINARY_DIR}/sweep/${name})
  set(script "#!/bin/sh\n")
  # Each line read from its own argument: in ARGN, the ';;' that ends a case of the shell's would split it.
  math(EXPR last "${ARGC} - 1")
  foreach(line RANGE 5 ${last})
    string(APPEND script "${ARGV${line}}")
  endforeach()
  file(WRITE ${stand_in} "${script}")
  file(CHMOD ${stand_in} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_test(NAME Sweep.${name} COMMAND env ${part}=${stand_in} ${variables} TMPDIR=${PROJECT_BINARY_DIR}
                                      ${PROJECT_SOURCE_DIR}/tests/play/sweeps/${sweep}.sh)
  set_tests_properties(Sweep.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endfunction()

# It fails a killed play that had logged an exception, which the game catches and plays on after, as it does an
# error: a stand-in driver logs one in its play and waits for the kill, and has no game to relaunch.
string(CONCAT told_exception "^kill 1: the killed play logged 1 error\\(s\\), the first: \\[exception\\] FileError: "
                              "Could not write savegame\\.json\nkill 1: the relaunch failed: \n2 failed\; ")
stand_in_sweep_test(kill_tells_an_exception_logged_before_the_kill kill DRIVE "SEEDS=1;KILLS=1" "${told_exception}"
                    "case \"$*\" in *play.play) ;; *) exit 1 ;; esac\n"
                    "echo '[exception] FileError: Could not write savegame.json' >&2\nexec sleep 30\n")

# It fails a run that comes back in no room, whose state names it null: a stand-in driver shows a run in room 2 and
# waits for the kill, goes on with it into none, and has no game to relaunch.
stand_in_sweep_test(kill_tells_a_run_back_in_no_room kill DRIVE "SEEDS=1;KILLS=1"
  "^kill 1: the run came back in chapter 1, room null\; it was in chapter 1, room 2\nkill 1: the relaunch failed: \n2 failed\; "
  "run='{\"screens\":[\"Joystick\"],\"mode\":\"Normal\",\"chapter\":1,\"room\":'\n"
  "rest=',\"health\":null}'\ncase \"$*\" in\n"
  "*play.play) mkdir -p \"$2\" && touch \"$2/playerState.json\" && echo \"\${run}2\${rest}\" && exec sleep 30 ;;\n"
  "*kill_resume.play) echo \"\${run}null\${rest}\" ;;\n*) exit 1 ;;\nesac\n")

# It weighs the chapter that the menu shows after a kill against the one that it had shown in the same mode: hard mode's
# furthest chapter is not the campaign's. A stand-in driver shows the menu of hard chapter 6 and switches to the
# campaign, whose chapter 5 its menu shows after the first kill, and after the second shows chapter 4, one lost.
stand_in_sweep_test(kill_weighs_each_modes_chapter_apart kill DRIVE "SEEDS=1;KILLS=2"
  "^kill 1: level 9, Normal, chapter 5, hard mode false\nkill 2: back at level 9, Normal, chapter 4\; the menu had shown 9, Normal, chapter 5\n1 failed\; "
  "menu() { echo \"{\\\"screens\\\":[\\\"Menu\\\"],\\\"mode\\\":\\\"Normal\\\",\\\"hardMode\\\":$1,\\\"chapter\\\":$2,\\\"playerLevel\\\":9,\\\"objects\\\":1}\"; }\n"
  "mkdir -p \"$2\"\nplays=$(cat \"$2/plays\" 2>/dev/null || echo 0)\ncase \"$*\" in\n"
  "*play.play) echo $((plays + 1)) >\"$2/plays\"\n"
  "  if [ $plays = 0 ]; then menu true 6; echo 'BUTTON_ACTION: SWITCH_TO_CAMPAIGN' >&2; else menu false 5; fi\n"
  "  exec sleep 30 ;;\n*kill_check.play) menu false $((6 - plays)) ;;\n*) exit 1 ;;\nesac\n")

# The energy sweep fails a play in which a start was refused for the want of energy, though the bot then waits for a
# point to come back and plays on: a stand-in driver logs one refusal in each of its plays and ends well.
stand_in_sweep_test(energy_tells_a_refused_start energy DRIVE "SEEDS=1"
  "seed 1, 25 runs: 1 start\\(s\\) refused for the want of energy\n.*seed 1, two hours: 1 start\\(s\\) refused[^\n]*\n2 failed\; "
  "echo '[info] [Analytics] Event name: NOT_ENOUGH_ENERGY, params:' >&2\n")

# The memory sweep tells a play whose driver crashed, with its status, and goes on to the next seed: a stand-in driver
# answers one line and dies of a fault, after which a line sent to it meets a closed pipe.
string(CONCAT told_crash "seed 1: after run 1 the menu did not come to rest, or the driver stopped: [^\n]*"
                          "\\(the driver ended with status 139\\)\n.*seed 2: [^\n]*status 139\\)\n2 failed\; ")
stand_in_sweep_test(memory_tells_a_crashed_play memory DRIVE "SEEDS=1 2;RUNS=3" "${told_crash}"
                    "read line\necho '{\"screens\":[\"Menu\"]}'\nkill -SEGV $$\n")

# The campaign sweep fails a play that crashed, though it had won its chapter first: a stand-in driver logs the run's
# win and dies of a fault.
string(CONCAT told_crashed_win "chapter 2: seed 1: crashed with status 139\; \nchapter 2: won on seed 1 in 100 s of "
                               "play\nwon 1 of 1 chapters, 1 play\\(s\\) crashed\; ")
stand_in_sweep_test(campaign_tells_a_crash_after_a_win campaign DRIVE "CHAPTERS=2;SEEDS=1" "${told_crashed_win}"
                    "cat >/dev/null\nprintf '[info] [Analytics] Event name: BATTLE_SESSION_END, "
                    "params:\\nSUCCESSFUL_COMPLETION: Completed\\nDURATION_IN_PLAY: 100\\n\\n' >&2\n"
                    "kill -SEGV $$\n")

# The sweep of the chapters after the first fails where a play crashed, though it had shown its chapter won: a
# stand-in driver prints the menu's state of a won first chapter and dies of a fault.
string(CONCAT told_crashed_climb "first-0: crashed with status 139\; \nchapter 1 won in 1 runs.*\n1-2: crashed with "
                                 "status 139\; .*\n2 play\\(s\\) crashed\; ")
stand_in_sweep_test(after_chapter_one_tells_a_crash after_chapter_one DRIVE "SEEDS=1;LAST=3;JOBS=1" "${told_crashed_climb}"
                    "mkdir -p \"$2\"\necho '{\"chapter\":1,\"playerLevel\":3}'\nkill -SEGV $$\n")

# The start sweep's stand-in driver reads the script that it is given, as the real one does: the sweep pipes one in to
# make its player, and a pipe whose reader has already ended fails it now and then, on a busy machine more often.
set(reading_drive ${PROJECT_BINARY_DIR}/sweep/reading_drive)
file(WRITE ${reading_drive} "#!/bin/sh\ncat >/dev/null\n")
file(CHMOD ${reading_drive} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# startup_sweep_test(NAME ON_CLOSE FIRST_LINES EXPECTED): the start sweep, once, on a stand-in game that runs the
# FIRST_LINES, shows its first frame and its menu, and runs ON_CLOSE when told to close; what it prints must match
# EXPECTED.
function(startup_sweep_test name on_close first_lines expected)
  stand_in_sweep_test(startup_${name} startup GAME "DRIVE=${reading_drive};DISPLAY=none;TIMES=1" "${expected}"
                      "trap '${on_close}' TERM\n" "${first_lines}"
                      "echo 'first frame after 0.100 s of work' >&2\necho 'SCREEN_NAME: Menu' >&2\nsleep 60 &\nwait\n")
endfunction()

# The start sweep tells what the thread sanitizer found in a window, though that sanitizer only warns and lets the game
# play on: a stand-in game warns, and closes well.
startup_sweep_test(tells_a_thread_sanitizer_warning "kill $!; exit 0"
                   "echo 'WARNING: ThreadSanitizer: data race (pid=1)' >&2\n"
                   "\nthe sanitizers reported 2 finding\\(s\\), the first: WARNING: ThreadSanitizer: data race")
# It fails a launch that got as far as it should have, but whose game crashed as it closed, where the window's close
# has it save: a stand-in game dies of a fault when told to close.
startup_sweep_test(tells_a_crash_on_closing "kill $!; kill -SEGV $$" ""
  "launch 1: the game closed with status 139 \\(its log: [^\n]*first\\.1\\.log\\).*\n2 of 2 launches did not get as far as they should have, or closed badly\n")

# Each file is compiled as engine code, and must fail with the message that its "// error: " line gives.
file(GLOB rejected CONFIGURE_DEPENDS tests/must_not_build/*.cpp)
foreach(source ${rejected})
  cmake_path(GET source STEM name)
  file(STRINGS ${source} expected REGEX "^// error: " LIMIT_COUNT 1)
  string(REPLACE "// error: " "" expected "${expected}")
  # Without its message, the test would pass on any error, a slip of the file's own among them.
  if(expected STREQUAL "")
    message(FATAL_ERROR "${source} has no \"// error: \" line to tell the message it must fail with")
  endif()
  add_library(must_not_build_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  torvane_style(must_not_build_${name} engine)
  torvane_see(must_not_build_${name} engine)
  add_test(NAME MustNotBuild.${name}
           COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target must_not_build_${name})
  set_tests_properties(MustNotBuild.${name} PROPERTIES PASS_REGULAR_EXPRESSION "error: .*${expected}" RESOURCE_LOCK ninja)
endforeach()

# Under the sanitizers, a report names the function and the line of its fault: the symbolizer that they look for is
# that of the compiler's release (llvm-19 in scripts/packages.txt), and without it they give bare addresses.
if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
  set(reported_fault ReadPastTheEnd)
elseif(CMAKE_BUILD_TYPE STREQUAL "Threads")
  set(reported_fault BumpTheCount)
endif()
if(reported_fault)
  add_executable(report_names tests/sanitizers/report_names.cpp)
  torvane_style(report_names engine)
  add_test(NAME Sanitizer.report_names_the_fault COMMAND report_names)
  set_tests_properties(Sanitizer.report_names_the_fault
                       PROPERTIES PASS_REGULAR_EXPRESSION "${reported_fault}[^ ]* [^ ]*report_names\\.cpp:[0-9]+")
endif()

if(TORVANE_FUZZ)
  file(GLOB fuzzers CONFIGURE_DEPENDS tests/fuzz/*.cpp)
  foreach(source ${fuzzers})
    cmake_path(GET source STEM name)
    add_executable(${name} ${source})
    torvane_test_style(${name})
    torvane_link(${name} ${all_layers})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
