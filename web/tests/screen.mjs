// The screen and scroll-back of the page's terminal of 80 columns after the console's text as a
// pipe receives it: a form feed (the pipe form of the clear sequence) scrolls the rows on view
// up to the last one with text into the scroll-back, leaving the rows on view blank, and homes
// the cursor, a line end moves to column 1 of the next row, scrolling the top row into the
// scrollback at the bottom. The console breaks its own lines at column 80; a longer line
// (standard error's) wraps as a terminal wraps it, when a character follows column 80.
export function screenOfPipeText(text, rows, columns = 80) {
  const lines = Array.from({ length: rows }, () => '');
  let top = 0;  // index of the first row on view
  let row = 0;  // cursor row on view
  let column = 0;
  const newLine = () => {
    column = 0;
    if (row === rows - 1) {
      lines.push('');
      ++top;
    } else {
      ++row;
    }
  };
  for (const character of text) {
    if (character === '\f') {
      let rowsWritten = rows;
      while (rowsWritten > 0 && lines[top + rowsWritten - 1].replace(/ +$/, '') === '') --rowsWritten;
      top += rowsWritten;
      while (lines.length < top + rows) lines.push('');
      row = 0;
      column = 0;
    } else if (character === '\n') {
      newLine();
    } else if (character >= ' ') {
      if (column === columns) newLine();
      const cells = [...lines[top + row]];
      while (cells.length < column) cells.push(' ');
      cells[column] = character;
      lines[top + row] = cells.join('');
      ++column;
    }
  }
  return trimScreen(lines);
}

// Rows without their trailing blanks, and no empty rows at the end.
export function trimScreen(lines) {
  const trimmed = lines.map((line) => line.replace(/ +$/, ''));
  while (trimmed.length && trimmed[trimmed.length - 1] === '') trimmed.pop();
  return trimmed;
}
