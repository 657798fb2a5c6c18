# bash completion for palmaker: its commands, their options and values.
_palmaker() {
  local cur prev words cword
  _init_completion || return

  if ((cword == 1)); then
    local first="export import render plot preset report tune check"
    [[ $cur == -* ]] && first="--help --version"
    mapfile -t COMPREPLY < <(compgen -W "$first" -- "$cur")
    return
  fi

  local command=${words[1]}
  case $prev in
    --format)
      mapfile -t COMPREPLY < <(compgen -W "gpl pal act hex png" -- "$cur")
      return
      ;;
    --view)
      mapfile -t COMPREPLY < <(compgen -W "black white editor" -- "$cur")
      return
      ;;
    --lightness)
      mapfile -t COMPREPLY < <(compgen -W "rises any" -- "$cur")
      return
      ;;
    --scale)
      mapfile -t COMPREPLY < <(compgen -W "1 2 3 4 5 6 7 8" -- "$cur")
      return
      ;;
    --description | --min-delta-e | --columns)
      return
      ;;
    -o | --output)
      case $command in
        import | preset | tune) _filedir tnp ;;
        render) _filedir png ;;
        plot) _filedir '@(png|svg|pdf)' ;;
        *) _filedir ;;
      esac
      return
      ;;
  esac

  local options
  case $command in
    export) options="--format -o --output --help" ;;
    import) options="-o --output --description --force --help" ;;
    render) options="--view --plain -o --output --scale --help" ;;
    plot) options="-o --output --columns --min-delta-e --help" ;;
    preset) options="--list -o --output --force --help" ;;
    report) options="--json --min-delta-e --help" ;;
    tune) options="-o --output --min-delta-e --lightness --force --help" ;;
    check) options="--help" ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return
  fi

  case $command in
    export | render | report | plot | tune) _filedir tnp ;;
    import) _filedir ;;  # recognised by content, whatever the name
    preset)
      mapfile -t COMPREPLY < <(compgen -W "viridis magma inferno plasma cividis grey" -- "$cur")
      ;;
    check) _filedir -d ;;
  esac
} && complete -F _palmaker palmaker
