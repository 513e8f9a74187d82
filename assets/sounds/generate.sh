#!/usr/bin/env bash
# Makes every stand-in sound of the manifest as Ogg Vorbis: voice cues spoken by espeak-ng,
# effects and music loops synthesised by sox, all encoded by oggenc.
#
#   generate.sh --out DIR --state DIR [--jobs N] [--lang TABLE] [MANIFEST]
#   generate.sh --list [MANIFEST]          prints sfx/<name>.ogg for every entry
#
# With --lang, only the voice cues are made, each from its line of the language's table
# (`cue NAME | ENGLISH | TEXT`) and spoken by the table's `voice` (its variant, such as +f3,
# stays the entry's): the language's copy of every cue, for lang/<tag>/sfx.
#
# An entry is made again only when its manifest line or this script changed (a hash per
# entry in the state folder), so a second run makes nothing. The output is the same byte for
# byte on every run: sox runs in repeatable mode and oggenc gets a fixed serial per entry.
# Files made for entries that have since left the manifest are removed.
set -euo pipefail
# Failures inside $(...) must stop the entry too.
shopt -s inherit_errexit

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
manifest="$here/manifest.txt"
out=""
state=""
jobs=4
list=false
lang=""

usage() {
    echo "usage: generate.sh --out DIR --state DIR [--jobs N] [--lang TABLE] [MANIFEST] | --list [MANIFEST]" >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
    --out) out="${2:-}"; shift 2 ;;
    --state) state="${2:-}"; shift 2 ;;
    --jobs) jobs="${2:-}"; shift 2 ;;
    --lang) lang="${2:-}"; shift 2 ;;
    --list) list=true; shift ;;
    -*) usage ;;
    *) manifest="$1"; shift ;;
    esac
done
[ -r "$manifest" ] || { echo "generate.sh: cannot read $manifest" >&2; exit 1; }
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage

trim() {
    local s="$1"
    s="${s#"${s%%[![:space:]]*}"}"
    s="${s%"${s##*[![:space:]]}"}"
    printf '%s' "$s"
}

# Reads the manifest into parallel arrays; a malformed line stops everything before any
# file is touched.
names=() kinds=() options=() bodies=() lines=()
declare -A seen=()
lineno=0
while IFS= read -r raw || [ -n "$raw" ]; do
    lineno=$((lineno + 1))
    line="$(trim "$raw")"
    # Only whole lines are comments: note names such as F#4 hold a "#".
    [ -z "$line" ] || [ "${line:0:1}" = "#" ] && continue
    IFS='|' read -r f_name f_kind f_opts f_body <<<"$line"
    f_name="$(trim "$f_name")" f_kind="$(trim "$f_kind")"
    f_opts="$(trim "${f_opts:-}")" f_body="$(trim "${f_body:-}")"
    if ! [[ "$f_name" =~ ^[A-Za-z0-9_]+$ ]]; then
        echo "generate.sh: $manifest:$lineno: bad name '$f_name'" >&2
        exit 1
    fi
    case "$f_kind" in voice | effect | music) ;; *)
        echo "generate.sh: $manifest:$lineno: unknown kind '$f_kind' (voice, effect, music)" >&2
        exit 1
        ;;
    esac
    if [ -z "$f_body" ]; then
        echo "generate.sh: $manifest:$lineno: $f_name has no text or recipe" >&2
        exit 1
    fi
    if [ -n "${seen[$f_name]:-}" ]; then
        echo "generate.sh: $manifest:$lineno: $f_name is defined twice (first on line ${seen[$f_name]})" >&2
        exit 1
    fi
    seen[$f_name]=$lineno
    names+=("$f_name") kinds+=("$f_kind") options+=("$f_opts") bodies+=("$f_body") lines+=("$line")
done <"$manifest"

# A language's table: its voice, and a text for every voice cue of the manifest.
if [ -n "$lang" ]; then
    [ -r "$lang" ] || { echo "generate.sh: cannot read $lang" >&2; exit 1; }
    lang_voice=""
    declare -A cue_text=() cue_line=()
    lineno=0
    while IFS= read -r raw || [ -n "$raw" ]; do
        lineno=$((lineno + 1))
        line="$(trim "$raw")"
        [ -z "$line" ] || [ "${line:0:1}" = "#" ] && continue
        case "$line" in
        "voice "*) lang_voice="$(trim "${line#voice }")" ;;
        "cue "*)
            IFS='|' read -r c_name c_english c_text c_extra <<<"${line#cue }"
            c_name="$(trim "$c_name")" c_text="$(trim "${c_text:-}")"
            if [ -n "${c_extra:-}" ] || [ -z "$c_text" ]; then
                echo "generate.sh: $lang:$lineno: expected 'cue NAME | ENGLISH | TEXT'" >&2
                exit 1
            fi
            if [ -n "${cue_line[$c_name]:-}" ]; then
                echo "generate.sh: $lang:$lineno: $c_name is given twice (first on line ${cue_line[$c_name]})" >&2
                exit 1
            fi
            cue_text[$c_name]="$c_text" cue_line[$c_name]=$lineno
            ;;
        "word "*) ;; # the image generator's
        *)
            echo "generate.sh: $lang:$lineno: expected a voice, cue or word line" >&2
            exit 1
            ;;
        esac
    done <"$lang"
    [[ "$lang_voice" =~ ^[a-z]{2,3}(-[a-z0-9]+)*$ ]] || {
        echo "generate.sh: $lang: no 'voice NAME' line (an espeak-ng voice, such as de)" >&2
        exit 1
    }
    l_names=() l_kinds=() l_options=() l_bodies=() l_lines=()
    declare -A l_seen=()
    for i in "${!names[@]}"; do
        [ "${kinds[$i]}" = voice ] || continue
        n="${names[$i]}"
        if [ -z "${cue_text[$n]:-}" ]; then
            echo "generate.sh: $lang: no 'cue $n | ... | ...' line" >&2
            exit 1
        fi
        # The entry's variant and pace, the language's voice and words.
        o=""
        for word in ${options[$i]}; do
            if [ "${word%%=*}" = v ]; then
                v="${word#v=}"
                word="v=$lang_voice"
                [[ "$v" == *+* ]] && word="$word+${v#*+}"
            fi
            o="$o $word"
        done
        o="$(trim "$o")"
        [[ " $o" == *" v="* ]] || o="v=$lang_voice+f3 $o"
        l_names+=("$n") l_kinds+=(voice) l_options+=("$o") l_bodies+=("${cue_text[$n]}")
        l_lines+=("$n | voice | $o | ${cue_text[$n]}")
        l_seen[$n]=1
    done
    for n in "${!cue_line[@]}"; do
        if [ -z "${l_seen[$n]:-}" ]; then
            echo "generate.sh: $lang:${cue_line[$n]}: $n is no voice cue of $manifest" >&2
            exit 1
        fi
    done
    names=("${l_names[@]}") kinds=("${l_kinds[@]}") options=("${l_options[@]}")
    bodies=("${l_bodies[@]}") lines=("${l_lines[@]}")
    seen=()
    for n in "${names[@]}"; do seen[$n]=1; done
fi

if $list; then
    for n in "${names[@]}"; do echo "sfx/$n.ogg"; done
    exit 0
fi
[ -n "$out" ] && [ -n "$state" ] || usage
mkdir -p "$out" "$state"

rate=44100
# Every sox call: repeatable random numbers, no dither, quiet.
SOX=(sox -R -D -V1)

# option NAME DEFAULT OPTIONS: the value of NAME=... in OPTIONS.
option() {
    local word
    for word in $3; do
        if [ "${word%%=*}" = "$1" ]; then
            printf '%s' "${word#*=}"
            return
        fi
    done
    printf '%s' "$2"
}

# Speech needs no more than 8 kHz of band: voice cues are made at this rate, a third of the bytes
# of the synthesiser's own.
voice_rate=16000

# Peak-normalises to GAIN dBFS and writes 16-bit PCM for the encoder; further sox effects, such
# as a new rate, come before the gain so it holds for what is written.
finish_wav() { "${SOX[@]}" "$1" -b 16 -e signed-integer -t wavpcm "$2" "${@:4}" gain -n "$3"; }

make_voice() { # opts text work -> work/out.wav
    local opts="$1" text="$2" work="$3"
    local voice speed pitch max gain dur
    voice="$(option v en-us+f3 "$opts")"
    speed="$(option s 150 "$opts")"
    pitch="$(option p 60 "$opts")"
    max="$(option max 0 "$opts")"
    gain="$(option gain -3 "$opts")"
    # A cue that must end before the next one starts is spoken faster until it fits, but not
    # past half as fast again, where words blur.
    local fastest=$((speed * 3 / 2))
    for _ in 1 2 3 4; do
        espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$work/raw.wav" -- "$text"
        # Trim the engine's leading and trailing silence so cue timings hold.
        "${SOX[@]}" "$work/raw.wav" "$work/voice.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
            pad 0.02 0.05
        dur="$(soxi -D "$work/voice.wav")"
        if [ "$max" = 0 ] || awk -v d="$dur" -v m="$max" 'BEGIN { exit !(d <= m) }'; then
            break
        fi
        [ "$speed" -ge "$fastest" ] && break
        speed="$(awk -v s="$speed" -v d="$dur" -v m="$max" -v f="$fastest" \
            'BEGIN { v = int(s * d / m * 1.05 + 1); printf "%d", v < f ? v : f }')"
    done
    # Still too long at the fastest pace: the pauses between words and sentences are shortened
    # to 0.12 s each; every word stays whole.
    if [ "$max" != 0 ] && ! awk -v d="$dur" -v m="$max" 'BEGIN { exit !(d <= m) }'; then
        "${SOX[@]}" "$work/voice.wav" "$work/tight.wav" silence -l 1 0.01 0.5% -1 0.12 0.5% pad 0.02 0.05
        mv -f "$work/tight.wav" "$work/voice.wav"
        dur="$(soxi -D "$work/voice.wav")"
    fi
    if [ "$max" != 0 ] && ! awk -v d="$dur" -v m="$max" 'BEGIN { exit !(d <= m) }'; then
        echo "generate.sh: '$text' lasts ${dur}s, longer than ${max}s even when spoken fast" >&2
        return 1
    fi
    finish_wav "$work/voice.wav" "$work/out.wav" "$gain" rate -v "$voice_rate"
}

make_effect() { # opts recipe work
    local opts="$1" recipe="$2" work="$3"
    local gain i=0 layer files=()
    gain="$(option gain -3 "$opts")"
    # Layers are joined by " + " and mixed; each is a sox effect chain starting from silence.
    local rest="$recipe"
    while [ -n "$rest" ]; do
        if [[ "$rest" == *" + "* ]]; then
            layer="${rest%% + *}"
            rest="${rest#* + }"
        else
            layer="$rest"
            rest=""
        fi
        # shellcheck disable=SC2086 # the recipe is a list of sox words
        "${SOX[@]}" -r "$rate" -c 1 -n "$work/layer$i.wav" $layer
        files+=("$work/layer$i.wav")
        i=$((i + 1))
    done
    if [ ${#files[@]} -eq 1 ]; then
        finish_wav "${files[0]}" "$work/out.wav" "$gain"
    else
        "${SOX[@]}" -m "${files[@]}" "$work/mix.wav"
        finish_wav "$work/mix.wav" "$work/out.wav" "$gain"
    fi
}

# note_file WAVE NOTE SAMPLES FILE: one note (or a rest for "-") of an exact sample length,
# so a loop made of notes is exactly as long as its beats and joins without a gap.
note_file() {
    local wave="$1" note="$2" samples="$3" file="$4"
    if [ "$note" = "-" ]; then
        "${SOX[@]}" -r "$rate" -c 1 -n "$file" trim 0 "${samples}s"
    elif [ "$wave" = pluck ]; then
        "${SOX[@]}" -r "$rate" -c 1 -n "$file" synth "${samples}s" pluck "$note" fade h 0 "${samples}s" 0.03
    else
        "${SOX[@]}" -r "$rate" -c 1 -n "$file" synth "${samples}s" "$wave" "$note" \
            fade h 0.01 "${samples}s" 0.06
    fi
}

# voice_line WAVE NOTES EIGHTH WORK PREFIX -> prints the file and its length in eighths.
voice_line() {
    local wave="$1" notes="$2" eighth="$3" work="$4" prefix="$5"
    local i=0 total=0 word note len files=()
    for word in $notes; do
        note="${word%%:*}"
        len=1
        [[ "$word" == *:* ]] && len="${word#*:}"
        [[ "$len" =~ ^[1-9][0-9]*$ ]] || { echo "generate.sh: bad note length in '$word'" >&2; return 1; }
        note_file "$wave" "$note" $((len * eighth)) "$work/$prefix$i.wav"
        files+=("$work/$prefix$i.wav")
        total=$((total + len))
        i=$((i + 1))
    done
    "${SOX[@]}" "${files[@]}" "$work/$prefix.wav"
    echo "$total"
}

make_music() { # opts body work
    local opts="$1" body="$2" work="$3"
    local bpm lead bass gain eighth lead_notes bass_notes drums lead_len bass_len
    bpm="$(option bpm 120 "$opts")"
    lead="$(option lead pluck "$opts")"
    bass="$(option bass triangle "$opts")"
    gain="$(option gain -9 "$opts")"
    eighth=$((rate * 30 / bpm))
    IFS=';' read -r lead_notes bass_notes drums <<<"$body"
    lead_len="$(voice_line "$lead" "$lead_notes" "$eighth" "$work" lead)"
    bass_len="$(voice_line "$bass" "$bass_notes" "$eighth" "$work" bass)"
    if [ "$lead_len" != "$bass_len" ]; then
        echo "generate.sh: melody lasts $lead_len eighths but the bass $bass_len" >&2
        return 1
    fi
    local parts=(-v 1.0 "$work/lead.wav" -v 0.7 "$work/bass.wav")
    drums="$(trim "${drums:-}")"
    if [ -n "$drums" ]; then
        # One hit per drum, each exactly an eighth long.
        "${SOX[@]}" -r "$rate" -c 1 -n "$work/k.wav" synth 0.12 sine 110:45 fade h 0 0.12 0.08 pad 0 1 \
            trim 0 "${eighth}s"
        "${SOX[@]}" -r "$rate" -c 1 -n "$work/s.wav" synth 0.1 pinknoise highpass 1200 fade h 0 0.1 0.08 \
            gain -6 pad 0 1 trim 0 "${eighth}s"
        "${SOX[@]}" -r "$rate" -c 1 -n "$work/h.wav" synth 0.03 whitenoise highpass 6000 fade h 0 0.03 0.025 \
            gain -12 pad 0 1 trim 0 "${eighth}s"
        "${SOX[@]}" -r "$rate" -c 1 -n "$work/-.wav" trim 0 "${eighth}s"
        local hits=() k c
        for ((k = 0; k < lead_len; k++)); do
            c="${drums:$((k % ${#drums})):1}"
            case "$c" in k | s | h | -) hits+=("$work/$c.wav") ;; *)
                echo "generate.sh: unknown drum '$c' (k, s, h, -)" >&2
                return 1
                ;;
            esac
        done
        "${SOX[@]}" "${hits[@]}" "$work/drums.wav"
        parts+=(-v 0.6 "$work/drums.wav")
    fi
    "${SOX[@]}" -m "${parts[@]}" "$work/mix.wav"
    finish_wav "$work/mix.wav" "$work/out.wav" "$gain"
}

self_hash="$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)"
entry_hash() { printf '%s\n%s\n' "$self_hash" "$1" | sha256sum | cut -d' ' -f1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# espeak-ng opens a sound-server client even when it only writes a file: the client writes
# its state into the home folder, and the speech it makes meanwhile differs from run to run.
# Every tool runs in a home of its own, with no server to find.
mkdir -p "$tmp/.home" "$tmp/.runtime"
chmod 700 "$tmp/.runtime"
printf 'autospawn = no\n' >"$tmp/.home/client.conf"
export HOME="$tmp/.home" XDG_RUNTIME_DIR="$tmp/.runtime" XDG_CONFIG_HOME="$tmp/.home/.config" \
    XDG_CACHE_HOME="$tmp/.home/.cache" PULSE_CLIENTCONFIG="$tmp/.home/client.conf" \
    PULSE_SERVER="unix:$tmp/.runtime/none"

make_entry() { # index
    local i="$1"
    local name="${names[$i]}" work="$tmp/${names[$i]}"
    mkdir -p "$work"
    case "${kinds[$i]}" in
    voice) make_voice "${options[$i]}" "${bodies[$i]}" "$work" ;;
    effect) make_effect "${options[$i]}" "${bodies[$i]}" "$work" ;;
    music) make_music "${options[$i]}" "${bodies[$i]}" "$work" ;;
    esac
    # Speech stays clear at the lowest quality of the encoder's usual range (about 28 kbit/s
    # at its rate); tones and the synthesised music need more, though not the top of it.
    local quality=3
    [ "${kinds[$i]}" = voice ] && quality=0
    # The serial comes from the name, so reruns and machines agree on every byte.
    local serial
    serial="$(printf '%s' "$name" | cksum | cut -d' ' -f1)"
    oggenc -Q -q "$quality" -s "$serial" -o "$work/out.ogg" "$work/out.wav"
    mv -f "$work/out.ogg" "$out/$name.ogg"
    entry_hash "${lines[$i]}" >"$state/$name.hash"
    rm -rf "$work"
}

# Entries that left the manifest take their files with them.
for f in "$state"/*.hash; do
    [ -e "$f" ] || continue
    n="$(basename "$f" .hash)"
    if [ -z "${seen[$n]:-}" ]; then
        rm -f "$out/$n.ogg" "$f"
        echo "generate.sh: removed sfx/$n.ogg"
    fi
done

todo=()
for i in "${!names[@]}"; do
    n="${names[$i]}"
    if [ -f "$out/$n.ogg" ] && [ "$(cat "$state/$n.hash" 2>/dev/null)" = "$(entry_hash "${lines[$i]}")" ]; then
        continue
    fi
    todo+=("$i")
done

failed=0
running=0
for i in "${todo[@]}"; do
    # Not inside `||`: that would switch errexit off for the whole entry.
    (
        trap '[ $? = 0 ] || echo "generate.sh: failed to make sfx/${names[$i]}.ogg" >&2' EXIT
        make_entry "$i"
    ) &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
[ "$failed" = 0 ] || exit 1
echo "generate.sh: made ${#todo[@]} of ${#names[@]} sounds"
