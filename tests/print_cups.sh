#!/usr/bin/env bash
# Printing for real: a CUPS scheduler of the test's own on a private socket
# with a cups-pdf queue, a program under its own Xvfb that prints through
# the system's print dialog (accepted with Return), and the PDF the queue
# wrote, read back with poppler's tools.
#
# Usage:
#   print_cups.sh harness            lp of a small text file onto the queue
#   print_cups.sh probe PROBE        the print probe (tests/print_probe.cpp)
#   print_cups.sh program QUORVEL TEXT-FILE
#                                    the program: Information, Alt, File,
#                                    Print, Return; the PDF must hold the
#                                    words of TEXT-FILE and a bold font, and
#                                    the job the program's name and the
#                                    window's
#   print_cups.sh failure CASE QUORVEL
#                                    a print that cannot go out (see
#                                    run_failure for the cases): the program
#                                    runs on, says so once, and loses nothing
#   print_cups.sh slow CASE QUORVEL  the program on a slow service, made by
#                                    the relay $RELAY (tests/print_relay.cpp;
#                                    see run_slow for the cases)
#   print_cups.sh no-thread STEP PROBE
#                                    the probe with no thread to start at
#                                    STEP of the print path: one message box,
#                                    then the next print goes out
#
# cups-pdf reads its settings only from /etc/cups: cups-pdf.conf, or
# cups-pdf-NAME.conf for a queue whose device is cups-pdf:/NAME. Each run
# writes its own cups-pdf-quorvel-RUN.conf there (removed at the end) that
# sends the output into the run's own directory, so runs side by side never
# see each other's files. That needs root, as cups-pdf itself does (its
# backend refuses to run otherwise); without root the test is skipped (77).
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work=""
cupsd_pid=""
relay_pid=""
program_pid=""
cups_pdf_conf=""
small_disk=""

# Messages go to stderr, so that a failure inside $( ) is still seen; the
# callers of such functions add "|| exit 1".
fail() {
  echo "FAIL: $*" >&2
  for f in "$work/xvfb.log" "$work/program.log" "$work/relay.log" "$work/cups/log/error_log"; do
    if [[ -n "$work" && -s "$f" ]]; then
      echo "--- $(basename "$f") (last lines) ---"
      tail -n 40 "$f"
    fi >&2
  done
  exit 1
}

now_ms() { date +%s%3N; }

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it
# succeeds; fails, saying that WHAT did not come, once SECONDS have gone by.
# COMMAND runs in this shell: it may set variables, and fail itself.
wait_until() {
  local deadline=$(( $(now_ms) + $1 * 1000 )) seconds="$1" what="$2"
  shift 2
  until "$@"; do
    (( $(now_ms) < deadline )) || fail "no $what within $seconds s"
    sleep 0.1
  done
}

# ---- The scheduler ------------------------------------------------------------

# cups_start DIR: a cupsd with everything under DIR, listening on
# DIR/cups.sock only, with the queue PDF (the default destination) writing
# into DIR/out. Sets CUPS_SERVER for this shell and its children.
cups_start() {
  local dir="$1" run
  run="quorvel-$(basename "$(dirname "$dir")" | tr -cd 'A-Za-z0-9')"
  mkdir -p "$dir"/{etc,spool,cache,state,tmp,log,out,cups-pdf-spool}
  chmod 755 "$dir"
  chown -R root:lp "$dir"
  chmod 1777 "$dir/tmp"
  cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel info
WebInterface No
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
  cat >"$dir/etc/cups-files.conf" <<EOF
User lp
Group lp
SystemGroup root
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
EOF
  cups_pdf_conf="/etc/cups/cups-pdf-$run.conf"
  cat >"$cups_pdf_conf" <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/cups-pdf-spool
Log $dir/log
LogType 3
EOF
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  cupsd_pid=$!
  export CUPS_SERVER="$dir/cups.sock"
  wait_until 10 "answer from cupsd on $CUPS_SERVER" cups_answers "$dir"
  # A scheduler that has just begun to answer can still turn the first
  # request away: a few tries, then the last refusal in the failure.
  for i in 1 2 3 4 5; do
    lpadmin -p PDF -E -v "cups-pdf:/$run" -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd 2>"$dir/log/lpadmin.err" && break
    sleep 0.5
  done
  lpstat -v PDF >/dev/null 2>&1 || fail "lpadmin could not add the cups-pdf queue: $(cat "$dir/log/lpadmin.err")"
  # Poppler's cairo renderer keeps the fonts as fonts on the way through
  # PostScript; ghostscript's turns them into Type 3 glyphs without text.
  lpadmin -p PDF -o pdftops-renderer-default=pdftocairo
  lpadmin -d PDF
}

cups_answers() {
  kill -0 "$cupsd_pid" 2>/dev/null || fail "cupsd did not start: $(cat "$1/log/cupsd.out")"
  lpstat -r >/dev/null 2>&1
}

# cups_stop: stops the scheduler cups_start started and removes the
# queue's cups-pdf settings.
cups_stop() {
  if [[ -n "$cupsd_pid" ]]; then
    kill -CONT "$cupsd_pid" 2>/dev/null  # a stopped scheduler ends only once resumed
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
    cupsd_pid=""
  fi
  if [[ -n "$cups_pdf_conf" ]]; then
    rm -f "$cups_pdf_conf"
    cups_pdf_conf=""
  fi
}

# wait_for_pdf DIR SECONDS: prints the path of the one PDF the queue wrote
# into DIR/out once every job is done.
wait_for_pdf() {
  wait_until "$2" "PDF in $1/out" queue_done "$1"
  (( ${#pdfs[@]} == 1 )) || fail "the queue wrote ${#pdfs[@]} files: ${pdfs[*]}"
  echo "${pdfs[0]}"
}
pdfs=()
queue_done() {
  [[ -z "$(lpstat -o PDF 2>/dev/null)" ]] || return 1
  pdfs=("$1"/out/*.pdf)
  [[ -s "${pdfs[0]}" ]]
}

# wait_for_file PDF SECONDS: waits until PDF is a whole document, one that
# pdfinfo reads through.
wait_for_file() { wait_until "$2" "whole PDF at $1" pdf_whole "$1"; }
pdf_whole() { pdfinfo "$1" >/dev/null 2>&1; }

# ---- The display and the program ---------------------------------------------------

# xvfb_start: an Xvfb on a display it chooses itself; sets DISPLAY.
source "$(dirname "$0")/support/xvfb.sh"
xvfb_start() { start_xvfb "$work" || fail "no X server"; }
xvfb_stop() { stop_xvfb; }

cleanup() {
  [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null
  [[ -n "$relay_pid" ]] && kill "$relay_pid" 2>/dev/null
  xvfb_stop
  cups_stop
  [[ -n "$small_disk" ]] && umount "$small_disk" 2>/dev/null
  [[ -n "$work" ]] && rm -rf "$work"
}

# start_program PROGRAM ARGS...: runs it under the Xvfb, on xcb, with the
# run's own CUPS server, home and runtime directory.
# PROGRAM_ENV holds further NAME=VALUE settings for it, PROGRAM_DIR the
# folder it starts in.
PROGRAM_ENV=()
PROGRAM_DIR="."
start_program() {
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  (cd "$PROGRAM_DIR" && exec env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    "${PROGRAM_ENV[@]}" "$@") >"$work/program.log" 2>&1 &
  program_pid=$!
}

# find_window TITLE SECONDS [WIDTH]: the id of the program's viewable window of
# exactly that title (xdotool's own name search also takes longer titles).
find_window() {
  wait_until "$2" "window titled '$1'" window_titled "$1" "${3:-}"
  echo "$found"
}
found=""
window_titled() {
  local id
  program_runs
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ]] || continue
    if [[ -n "$2" ]] && ! xwininfo -id "$id" 2>/dev/null | grep -q "^ *Width: $2\$"; then continue; fi
    viewable "$id" && found="$id" && return 0
  done
  return 1
}
# program_runs: fails when the program has ended.
program_runs() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/program.log")"; }

# focus ID: gives the window the keyboard focus and waits until it keeps
# it (without a window manager, the program may still be activating
# another of its windows when this one maps).
focus() { wait_until 12 "keyboard focus that window $1 keeps" takes_focus "$1"; }
takes_focus() {
  xdotool windowfocus "$1" 2>/dev/null
  sleep 0.2
  [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] || return 1
  sleep 0.2
  [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]
}

# press ID KEY: presses KEY in the program's window ID (a dialog or a
# message box). Without a window manager the program may hand the focus to
# the dialog's parent after the dialog maps (its parent's deferred
# activation), and keys there are blocked by the modal dialog; a click on
# the dialog's margin makes the program itself activate the dialog.
press() {
  xdotool mousemove --window "$1" 220 3 click 1
  focus "$1"
  xdotool key "$2"
}

# answer ID KEY: presses KEY in window ID until it goes, five times at most.
# A window that is slow to go on a busy machine gets 10 s before the key
# is pressed again, so that a second key never lands in another window.
answer() {
  local id="$1" key="$2" try i
  for try in 1 2 3 4 5; do
    viewable "$id" || return 0
    press "$id" "$key"
    for i in $(seq 100); do
      viewable "$id" || return 0
      sleep 0.1
    done
  done
  fail "window $id is still up after $key five times"
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# answer_print_dialog KEY: presses KEY in the system's print dialog until
# the dialog goes. Return prints on the default queue; Escape cancels.
answer_print_dialog() {
  local dialog
  dialog="$(find_window Print 15)" || exit 1
  answer "$dialog" "$1"
}
accept_print_dialog() { answer_print_dialog Return; }

# wait_program SECONDS: sets program_status to the program's exit status.
program_status=""
wait_program() {
  wait_until "$1" "end of the program" program_ended
  wait "$program_pid"
  program_status=$?
  program_pid=""
}
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# expect_text PDF TEXT: the PDF holds the words of TEXT, in order, once.
expect_text() {
  local got want
  # A glyph that pdftotext cannot map to text comes out as a control
  # character; the text compared has none.
  got="$(pdftotext "$1" - | tr -d '\001-\010\016-\037' | tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//')"
  want="$(printf '%s' "$2" | tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//')"
  [[ "$got" == "$want" ]] || fail "the printed text differs:
--- printed ---
$got
--- expected ---
$want"
}

expect_bold() {
  pdffonts "$1" | grep -q -- '-Bold' || fail "no bold font in the printed PDF: $(pdffonts "$1")"
}

pages_of() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }

# ---- The runs -------------------------------------------------------------------

run_harness() {
  printf 'Quorvel print harness\n' >"$work/small.txt"
  lp -d PDF -t harness "$work/small.txt" >/dev/null || fail "lp refused the text file"
  local pdf
  pdf="$(wait_for_pdf "$work/cups" 60)" || exit 1
  [[ "$(pages_of "$pdf")" == 1 ]] || fail "the text file printed as $(pages_of "$pdf") pages"
  echo "PASS: lp of a text file gave the one-page PDF $(basename "$pdf")"
}

run_probe() {
  local probe="$1" lines=() i
  [[ -x "$probe" ]] || fail "no probe program at '$probe'"
  lines+=("Quorvel")
  lines+=("The index is the weight ÷ the height squared, a long line that wraps at the width of the page because it goes on.")
  for i in $(seq 1 60); do lines+=("Plain line $i"); done
  lines+=("A value ≥ 30 is the last line.")
  xvfb_start

  # Escape in the dialog cancels: the probe gets no graphics, no job.
  start_program "$probe" "${lines[@]}"
  answer_print_dialog Escape
  wait_program 30
  [[ "$program_status" == 2 ]] || fail "the probe exited with $program_status after Escape, not 2 (cancelled)"
  [[ -z "$(lpstat -W all -o PDF 2>/dev/null)" ]] || fail "a cancelled dialog sent a job: $(lpstat -W all -o PDF)"

  start_program "$probe" "${lines[@]}"
  accept_print_dialog
  wait_program 60
  [[ "$program_status" == 0 ]] || fail "the probe exited with $program_status"
  local blocks pdf
  blocks="$(sed -n 's/^printed \([0-9]*\) blocks$/\1/p' "$work/program.log")"
  [[ "$blocks" -ge 2 ]] || fail "the probe printed '${blocks}' blocks, not several"
  pdf="$(wait_for_pdf "$work/cups" 60)" || exit 1
  expect_text "$pdf" "$(printf '%s\n' "${lines[@]}")"
  expect_bold "$pdf"
  [[ "$(pages_of "$pdf")" == "$blocks" ]] || fail "$blocks blocks printed as $(pages_of "$pdf") pages"
  echo "PASS: Escape in the print dialog sent nothing; the probe printed $blocks blocks through it; the queue's PDF has every word, a bold font and $blocks pages"
}

# The program, as a user prints its description. The calculator's content
# is 680 x 300 below its menu bar; the Information button is at
# (560..660, 250..286) of the content, the weight field at (590..630,
# 101..121).
MENU_KEYS=(alt Down Return)  # Alt reveals the bar with File first; Down opens it on Print
WEIGHT=150
calc=""
calc_top=""
description=""

# open_description PROGRAM: starts it, types WEIGHT into the calculator's
# weight field and opens the description with Information.
open_description() {
  start_program "$1"
  # The calculator: 680 wide (the About window may carry the same name).
  calc="$(find_window Quorvel 20 680)" || exit 1
  calc_top=$(( $(xwininfo -id "$calc" | awk '/^ *Height:/ { print $2 }') - 300 ))
  focus "$calc"
  xdotool mousemove --window "$calc" 610 $(( calc_top + 111 )) click 1
  xdotool type --delay 50 "$WEIGHT"
  xdotool mousemove --window "$calc" 610 $(( calc_top + 268 )) click 1
  description="$(find_window Description 10)" || exit 1
  focus "$description"
}

choose_print() {
  local key
  focus "$description"
  for key in "${MENU_KEYS[@]}"; do
    xdotool key "$key"
    sleep 0.3
  done
}

# The calculator's weight field, read back through the clipboard.
weight_field() {
  focus "$calc"
  xdotool mousemove --window "$calc" 610 $(( calc_top + 111 )) click 1
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  timeout 5 xclip -o -selection clipboard 2>/dev/null
}

run_program() {
  local program="$1" text_file="$2"
  [[ -x "$program" ]] || fail "no program at '$program'"
  [[ -r "$text_file" ]] || fail "no text file at '$text_file'"
  xvfb_start
  open_description "$program"
  choose_print
  accept_print_dialog
  local pdf
  pdf="$(wait_for_pdf "$work/cups" 60)" || exit 1
  # The text's serif font has no greater-or-equal sign: Qt draws it from a
  # fallback font, which the queue's renderer embeds as a Type 3 font with
  # no text of its own, so pdftotext cannot read that one sign back (it is
  # on the page; gui_printing reads it back from Qt's own PDF).
  local want
  want="$(cat "$text_file")"
  if pdffonts "$pdf" | grep -q 'Type 3'; then want="${want//≥/}"; fi
  expect_text "$pdf" "$want"
  expect_bold "$pdf"
  # The job bears the program's name and the window's, in the service's
  # page log and in the name cups-pdf gives its file.
  grep -q -F " $JOB_NAME " "$work/cups/log/page_log" ||
    fail "no job named '$JOB_NAME' in the page log: $(cat "$work/cups/log/page_log")"
  [[ "$(basename "$pdf")" == *Quorvel*Description* ]] || fail "the queue named its file $(basename "$pdf")"
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended after printing"
  (( $(report_count) == 0 )) || fail "the program reported a failure: $(reports)"
  echo "PASS: the program printed its description through Information, Alt, File, Print and the print dialog, as the job '$JOB_NAME'"
}

JOB_NAME="Quorvel - Description"

# ---- Prints that cannot go out -------------------------------------------------

# What the program told of prints that did not go as asked: each is one
# line on standard error, "quorvel: TEXT", and TEXT in a message box while
# the program runs.
reports() { sed -n 's/^quorvel: //p' "$work/program.log"; }
report_count() { reports | wc -l; }

# expect_report PATTERN SECONDS: within SECONDS, one message box says what
# failed, in a line that matches PATTERN; it is dismissed, and no other
# follows.
expect_report() {
  wait_until "$2" "message box" message_box_up
  (( $(report_count) == 1 )) || fail "$(report_count) reports, not one: $(reports)"
  reports | grep -q -E "$1" || fail "the report does not say '$1': $(reports)"
  answer "$found" Return
  sleep 2
  (( $(report_count) == 1 )) || fail "more reports followed: $(reports)"
}

# message_box_up: sets found to a message box of the program's that is up.
message_box_up() {
  local id
  program_runs
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [[ "$id" != "$calc" && "$(xdotool getwindowname "$id" 2>/dev/null)" == Quorvel ]] && viewable "$id" &&
      found="$id" && return 0
  done
  return 1
}

# expect_nothing_lost: the program runs on with its windows and what was
# typed into them.
expect_nothing_lost() {
  program_runs
  viewable "$description" || fail "the description window went"
  local weight
  weight="$(weight_field)"
  [[ "$weight" == "$WEIGHT" ]] || fail "the weight field holds '$weight', not '$WEIGHT'"
}

# expect_quit: Ctrl+Q in the calculator ends the program at once, whatever
# the print service does.
expect_quit() {
  focus "$calc"
  xdotool key ctrl+q
  wait_program 15
  [[ "$program_status" == 0 ]] || fail "the program exited with $program_status after Ctrl+Q"
}

# run_failure CASE PROGRAM:
#   rejected   the queue rejects jobs (cupsreject)
#   hung       the scheduler is stopped (SIGSTOP) before File > Print
#   hung-open  it is stopped while the dialog is up, then Print is pressed
#   gone       it ends while the dialog is up, then Print is pressed
#   hung-file  it is stopped while the dialog is up with a file chosen (there
#              is no printer), then Print is pressed: the file needs no service
#   tmpdir     TMPDIR is missing or cannot take files: the job needs none
#   disk-full  Print to File onto a disk with too little room, then with room
run_failure() {
  local case="$1" program="$2" started
  [[ -x "$program" ]] || fail "no program at '$program'"
  xvfb_start
  case "$case" in
    rejected)
      cupsreject PDF
      open_description "$program"
      choose_print
      accept_print_dialog
      expect_report '^Nothing was printed on PDF: .*not accepting jobs\.$' 20
      [[ -z "$(lpstat -W all -o PDF 2>/dev/null)" ]] || fail "a job is queued: $(lpstat -W all -o PDF)"
      expect_nothing_lost
      ;;
    hung)
      open_description "$program"
      kill -STOP "$cupsd_pid"
      choose_print
      expect_report '^Nothing can be printed now: the print service does not answer\.$' 20
      xdotool search --onlyvisible --name '^Print$' >/dev/null 2>&1 && fail "the print dialog came up"
      expect_nothing_lost
      expect_quit
      ;;
    hung-open | gone)
      open_description "$program"
      choose_print
      local dialog
      dialog="$(find_window Print 15)" || exit 1
      if [[ "$case" == hung-open ]]; then kill -STOP "$cupsd_pid"; else cups_stop; fi
      # Once: the dialog may take a few seconds to find out.
      press "$dialog" Return
      if [[ "$case" == hung-open ]]; then
        expect_report '^Nothing can be printed now: the print service does not answer\.$' 20
      else
        expect_report '^Nothing was printed on PDF: the print service is not running or cannot be reached\.$' 20
      fi
      expect_nothing_lost
      expect_quit
      ;;
    hung-file)
      lpadmin -x PDF
      mkdir -p "$work/home/out"
      PROGRAM_DIR="$work/home/out"
      open_description "$program"
      choose_print
      local dialog pdf="$work/home/out/$JOB_NAME.pdf"
      dialog="$(find_window Print 15)" || exit 1
      kill -STOP "$cupsd_pid"
      press "$dialog" Return
      wait_for_file "$pdf" 20
      (( $(report_count) == 0 )) || fail "the print to a file reported: $(reports)"
      expect_nothing_lost
      expect_quit
      ;;
    tmpdir)
      local tmpdir
      for tmpdir in "$work/no-such-dir" /proc; do
        PROGRAM_ENV=("TMPDIR=$tmpdir")
        open_description "$program"
        choose_print
        accept_print_dialog
        wait_for_pdf "$work/cups" 60 >/dev/null || exit 1
        sleep 1
        (( $(report_count) == 0 )) || fail "TMPDIR=$tmpdir: $(reports)"
        expect_nothing_lost
        expect_quit
        rm -f "$work/cups/out"/*.pdf
      done
      ;;
    disk-full)
      # No printer: the dialog offers a file, named after the job, in the
      # folder the program was started in.
      lpadmin -x PDF
      small_disk="$work/home/out"
      mkdir -p "$small_disk"
      mount -t tmpfs -o size=64k tmpfs "$small_disk" 2>/dev/null || {
        small_disk=""
        echo "SKIP: no tmpfs can be mounted here"
        exit 77
      }
      # About 8 KB of room: less than the document needs.
      dd if=/dev/zero of="$small_disk/filler" bs=4k count=14 2>/dev/null
      PROGRAM_DIR="$small_disk"
      open_description "$program"
      choose_print
      accept_print_dialog
      expect_report "^The document was not saved as $small_disk/$JOB_NAME\\.pdf: .*No space left on device" 20
      [[ "$(ls -A "$small_disk")" == filler ]] || fail "the disk holds $(ls -A "$small_disk" | tr '\n' ' ')"
      expect_nothing_lost
      # With room, the same print writes the whole document there.
      rm "$small_disk/filler"
      choose_print
      accept_print_dialog
      local pdf="$small_disk/$JOB_NAME.pdf"
      wait_for_file "$pdf" 20
      (( $(report_count) == 1 )) || fail "the second print reported: $(reports)"
      ;;
  esac
  echo "PASS: $case: the program ran on, said what failed once and lost nothing"
}

# ---- A slow print service ---------------------------------------------------------

# relay_start MODE: the relay in front of the scheduler, in MODE (see
# tests/print_relay.cpp); the program started next talks to the service
# through it. The relay writes a line for every slow answer it begins.
relay_start() {
  [[ -x "${RELAY:-}" ]] || fail "no relay at '${RELAY:-}' (set RELAY)"
  "$RELAY" "$work/relay.sock" "$CUPS_SERVER" "$1" >"$work/relay.log" 2>&1 &
  relay_pid=$!
  wait_until 5 "start of the relay" grep -q '^ready$' "$work/relay.log"
  PROGRAM_ENV=("CUPS_SERVER=$work/relay.sock")
}

# relay_wait LINE COUNT SECONDS: the relay has begun COUNT slow answers of
# that kind.
relay_wait() { wait_until "$3" "'$1' from the relay $2 time(s)" relay_said "$1" "$2"; }
relay_said() { (( $(grep -c "^$1\$" "$work/relay.log") >= $2 )); }

# close_request ID: what a window manager sends when the user closes the
# window.
close_request() {
  [[ -x "${CLOSE_REQUEST:-}" ]] || fail "no close tool at '${CLOSE_REQUEST:-}' (set CLOSE_REQUEST)"
  "$CLOSE_REQUEST" "$1" || fail "no close request could be sent to window $1"
}

window_gone_without_dialog() {
  print_dialog_up && fail "the print dialog came up; window $1 stays"
  window_gone "$1"
}
program_gone_without_dialog() {
  program_ended && return 0
  print_dialog_up && fail "the print dialog came up; the program runs on"
  return 1
}
print_dialog_up() { xdotool search --all --onlyvisible --pid "$program_pid" --name "^Print$" >/dev/null 2>&1; }

window_gone() { ! viewable "$1"; }

# expect_quit_without_dialog: the program ends with 0, no dialog having
# come up and no failure told.
expect_quit_without_dialog() {
  wait_until 10 "end of the program" program_gone_without_dialog
  wait_program 5
  [[ "$program_status" == 0 ]] || fail "the program exited with $program_status"
  (( $(report_count) == 0 )) || fail "the program reported a failure: $(reports)"
}

# expect_next_print: no failure was told, the program runs on with the
# description window, and its next print goes out.
expect_next_print() {
  (( $(report_count) == 0 )) || fail "the program reported a failure: $(reports)"
  program_runs
  viewable "$description" || fail "the description window went"
  choose_print
  accept_print_dialog
  wait_for_pdf "$work/cups" 60 >/dev/null || exit 1
}

# The relay's connection for the check of the dialog's Print button: the
# check before the dialog is the first, the dialog's own question the
# second, its three fetches of the queue's PPD as it comes up the third to
# fifth, all before it shows.
PRINT_BUTTON_CHECK=6

# Once the user quits, the program waits this long for the jobs still on
# their way (2 x the service's 3 s); then it tells what became of each and
# gives them up, and ends within GIVEN_UP_END_MS more.
QUIT_WAIT_MS=6000
GIVEN_UP_END_MS=1000
# How late a loaded machine (or a sanitizer build) may tell, and end.
LATE_MS=900
SLACK_MS=2000

# What the program tells of a job on its way when the user quits: one that
# had not gone out whole, and one that had, which may still print.
QUIT_NOT_PRINTED='Nothing was printed on PDF: the program quit before the print service had the whole job.'
QUIT_UNCONFIRMED="The job for PDF went to the print service whole, but the service has not confirmed it: the program quit before it answered. It may still print: look at the printer's queue before printing again."
# unconfirmed REASON: the pattern of what the program tells of a job that
# went out whole and got no answer, for REASON.
unconfirmed() {
  echo "^The job for PDF went to the print service whole, but the service has not confirmed it: $1\\. It may still print: look at the printer's queue before printing again\\.\$"
}

windows_gone() { window_gone "$calc" && window_gone "$description"; }
told_times() { (( $(reports | grep -c -x -F "$1") >= $2 )); }

# run_slow CASE PROGRAM:
#   quit-one          one job on its way, the service answers one byte every
#                     2 s, its interim "100 Continue" too (never 3 s of
#                     silence), so the document never goes out; Ctrl+Q
#   quit-two          two such jobs; the calculator's close request
#   quit-sent         two jobs whose documents went out whole, the service
#                     answering them one byte every 2 s; Ctrl+Q
#                     All three: the windows go at once; the program waits
#                     the quit wait, tells of each job on standard error
#                     (nothing printed; or sent whole, may still print)
#                     and ends with 0; the jobs sent whole still print
#   unconfirmed       a job goes out whole and the service holds its answer
#                     for 20 s: one message box says it may still print,
#                     and it prints
#   cut               a job goes out whole and the service ends the
#                     connection ten bytes into its answer: the same, with
#                     that reason (never the library's "Success")
#   close-description the service holds its answer to the check before the
#                     dialog for 2.5 s; a close request for the description
#                     window meanwhile: it closes, no dialog comes up, no
#                     failure is told, the program runs on
#   close-calculator  the same for the calculator window: the program quits
#                     with 0, and no dialog comes up
#   quit-check        the same hold; Ctrl+Q in the description window
#                     meanwhile: the program quits with 0, no dialog comes
#                     up, no failure is told
#   cancel-check      the same with Escape: no dialog comes up, no failure
#                     is told, the program runs on and its next print goes
#                     out
#   cancel-print      the service holds its answer to the check of the
#                     dialog's Print button for 2.5 s; Escape in the dialog
#                     meanwhile: the dialog goes, no job is sent, no failure
#                     is told, the program runs on and its next print goes
#                     out
run_slow() {
  local case="$1" program="$2"
  [[ -x "$program" ]] || fail "no program at '$program'"
  xvfb_start
  case "$case" in
    quit-one | quit-two | quit-sent)
      local jobs=2 mode=dribble:2000 begun=dribbling told="$QUIT_NOT_PRINTED" job started gone said
      [[ "$case" == quit-one ]] && jobs=1
      [[ "$case" == quit-sent ]] && mode=dribble-final:2000 begun=final told="$QUIT_UNCONFIRMED"
      relay_start "$mode"
      open_description "$program"
      for job in $(seq "$jobs"); do
        choose_print
        accept_print_dialog
        relay_wait "$begun" "$job" 20
      done
      if [[ "$case" == quit-two ]]; then
        started=$(now_ms)
        close_request "$calc"
      else
        focus "$calc"
        started=$(now_ms)
        xdotool key ctrl+q
      fi
      wait_until 3 "hiding of the windows after the user quit" windows_gone
      gone=$(( $(now_ms) - started ))
      wait_until 20 "word on each job" told_times "$told" "$jobs"
      said=$(( $(now_ms) - started ))
      (( said >= QUIT_WAIT_MS )) || fail "the program gave the jobs up $said ms after the user quit"
      (( said <= QUIT_WAIT_MS + LATE_MS )) || fail "the program told of the jobs $said ms after the user quit"
      wait_program $(( (GIVEN_UP_END_MS + SLACK_MS) / 1000 ))
      [[ "$program_status" == 0 ]] || fail "the program exited with $program_status"
      (( $(reports | wc -l) == jobs )) || fail "the program told $(reports | wc -l) lines for $jobs job(s): $(reports)"
      if [[ "$case" == quit-sent ]]; then
        wait_until 60 "print of each job sent whole" jobs_printed "$jobs"
      else
        sleep 2
        jobs_printed 1 && fail "a job that never went out whole printed: $(lpstat -W completed -o PDF)"
      fi
      echo "PASS: $case: the windows went $gone ms and the program told of its $jobs job(s) $said ms after the user quit, then ended"
      ;;
    unconfirmed | cut)
      local mode=hold-final:20000 reason='it does not answer'
      [[ "$case" == cut ]] && mode=cut-final:10 reason='it closed the connection before it answered'
      relay_start "$mode"
      open_description "$program"
      choose_print
      accept_print_dialog
      relay_wait final 1 20
      expect_report "$(unconfirmed "$reason")" 20
      wait_for_pdf "$work/cups" 60 >/dev/null || exit 1
      expect_nothing_lost
      echo "PASS: $case: a job sent whole without an answer was told as one that may still print, and it printed"
      ;;
    close-description | close-calculator)
      relay_start delay:2500
      open_description "$program"
      local target="$description"
      [[ "$case" == close-calculator ]] && target="$calc"
      choose_print
      relay_wait held 1 10
      sleep 0.7
      close_request "$target"
      if [[ "$case" == close-description ]]; then
        wait_until 10 "close of the description window" window_gone_without_dialog "$description"
        # Long past the held answer: no dialog comes up later either.
        sleep 5
        print_dialog_up && fail "the print dialog came up after the window closed"
        program_runs
        viewable "$calc" || fail "the calculator window went"
        (( $(report_count) == 0 )) || fail "the program reported a failure: $(reports)"
        expect_quit
      else
        expect_quit_without_dialog
      fi
      echo "PASS: $case: the close request during the service check closed the window in place of the print dialog"
      ;;
    quit-check | cancel-check)
      relay_start delay:2500
      open_description "$program"
      choose_print
      relay_wait held 1 10
      focus "$description"
      if [[ "$case" == quit-check ]]; then
        xdotool key ctrl+q
        expect_quit_without_dialog
        echo "PASS: $case: Ctrl+Q during the service check quit with 0 in place of the print dialog"
      else
        xdotool key Escape
        # Long past the held answer: no dialog comes up.
        sleep 4
        print_dialog_up && fail "the print dialog came up after Escape"
        expect_next_print
        echo "PASS: $case: Escape during the service check cancelled the print; the next print went out"
      fi
      ;;
    cancel-print)
      relay_start "delay:2500@$PRINT_BUTTON_CHECK"
      open_description "$program"
      choose_print
      local dialog
      dialog="$(find_window Print 15)" || exit 1
      press "$dialog" Return
      relay_wait held 1 10
      grep -q "^connection $PRINT_BUTTON_CHECK: operation 0x4001\$" "$work/relay.log" ||
        fail "connection $PRINT_BUTTON_CHECK is not the Print button's check: $(grep '^connection' "$work/relay.log")"
      xdotool key Escape
      wait_until 10 "end of the print dialog" window_gone "$dialog"
      # Long past the held answer: no job follows.
      sleep 3
      grep -q ': operation 0x0002$' "$work/relay.log" && fail "a job was sent: $(grep '^connection' "$work/relay.log")"
      [[ -z "$(lpstat -W all -o PDF 2>/dev/null)" ]] || fail "a job reached the queue: $(lpstat -W all -o PDF)"
      expect_next_print
      echo "PASS: $case: Escape during the Print button's check cancelled the dialog; the next print went out"
      ;;
    *) fail "no such case: $case" ;;
  esac
}

probe_told() {
  program_runs
  grep -q '^message box: ' "$work/program.log"
}

# jobs_printed COUNT: the queue has printed COUNT jobs or more (its PDFs
# bear the job's name, so one job's may take another's place).
jobs_printed() { (( $(lpstat -W completed -o PDF 2>/dev/null | wc -l) >= $1 )); }

# run_no_thread STEP PROBE: the first print fails at STEP, the second goes out.
run_no_thread() {
  local step="$1" probe="$2" want
  [[ -x "$probe" ]] || fail "no probe program at '$probe'"
  case "$step" in
    PrintServiceCheck) want='Nothing was printed: the print service could not be asked \(Resource temporarily unavailable\)\.' ;;
    PrintJobSend) want='Nothing was printed on PDF: the job could not be sent \(Resource temporarily unavailable\)\.' ;;
    *) fail "no such step: $step" ;;
  esac
  xvfb_start
  start_program "$probe" --no-thread "$step" "Heading" "A line of plain text."
  # The check fails before any dialog; a job's hand-over once it was accepted.
  [[ "$step" == PrintJobSend ]] && accept_print_dialog
  wait_until 20 "message box" probe_told
  accept_print_dialog
  wait_program 60
  [[ "$program_status" == 0 ]] || fail "the probe exited with $program_status: $(cat "$work/program.log")"
  local boxes
  boxes="$(grep '^message box: ' "$work/program.log")"
  [[ "$(wc -l <<<"$boxes")" == 1 ]] || fail "more than one message box: $boxes"
  grep -q -E "^message box: $want\$" <<<"$boxes" || fail "the message box does not say why: $boxes"
  local pdf
  pdf="$(wait_for_pdf "$work/cups" 60)" || exit 1
  expect_text "$pdf" "Heading A line of plain text."
  echo "PASS: no thread at $step: one message box said why, the probe ran on, and its next print went out"
}

mode="${1:-}"
case "$mode" in
  harness | probe | program | failure | slow | no-thread) ;;
  *)
    echo "usage: $0 harness | probe PROBE | program QUORVEL TEXT-FILE | failure CASE QUORVEL | slow CASE QUORVEL | no-thread STEP PROBE" >&2
    exit 2
    ;;
esac
if [[ "$(id -u)" -ne 0 ]]; then
  echo "SKIP: the cups-pdf backend and its settings in /etc/cups need root"
  exit 77
fi
for tool in cupsd lpadmin lp lpstat cupsreject Xvfb xdotool xwininfo xclip pdftotext pdffonts pdfinfo; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[[ -x /usr/lib/cups/backend/cups-pdf ]] || fail "the cups-pdf backend is not installed"

work="$(mktemp -d /tmp/quorvel-print.XXXXXX)"
chmod 755 "$work"  # the scheduler's filters run as lp
trap cleanup EXIT
trap 'exit 1' INT TERM
cups_start "$work/cups"
case "$mode" in
  harness) run_harness ;;
  probe) run_probe "${2:-}" ;;
  program) run_program "${2:-}" "${3:-}" ;;
  failure) run_failure "${2:-}" "${3:-}" ;;
  slow) run_slow "${2:-}" "${3:-}" ;;
  no-thread) run_no_thread "${2:-}" "${3:-}" ;;
esac
