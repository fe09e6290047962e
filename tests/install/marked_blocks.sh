# Sourced by the install tests that read the README: its marked blocks, read one way.
# A block is marked by the line before it, "<!-- KIND: NAME -->" before a fenced block.

# Writes each marked block of a Markdown file to FOLDER/KIND: NAME.N (N from 1).
extractMarkdown() {  # file, folder
  mkdir -p "$2"
  awk -v prefix="$2/" '
    /^<!-- [a-z ]+: [^>]+ -->$/ { mark = substr($0, 6, length($0) - 9); next }
    mark != "" && /^```/ { count[mark]++; file = prefix mark "." count[mark]; printf "" > file
                           inside = 1; mark = ""; next }
    inside && /^```/ { inside = 0; close(file); next }
    inside { print > file }
  ' "$1"
}
