"""Prints what a spreadsheet program sees in the first sheet of an .xlsx file, as JSON.

Used by the exchange tests with Debian's python3-openpyxl: sheet names, column
widths and, per cell of A1:I<last row>, its value and type, bold, fill,
alignment and the style and colour of its four borders.
"""
import json
import sys

import openpyxl


def border(side):
    color = side.color
    auto = color is None or bool(getattr(color, "auto", False))
    return {"style": side.style, "auto": auto}


def main(path):
    workbook = openpyxl.load_workbook(path)
    sheet = workbook.worksheets[0]
    result = {
        "sheets": workbook.sheetnames,
        "maxRow": sheet.max_row,
        "maxColumn": sheet.max_column,
        "widths": {letter: sheet.column_dimensions[letter].width for letter in "ABCDEFGHI"},
        "rows": [],
    }
    for row in sheet.iter_rows(min_row=1, max_row=sheet.max_row, max_col=9):
        cells = []
        for cell in row:
            fill = cell.fill
            cells.append({
                "value": "" if cell.value is None else cell.value,
                "type": cell.data_type,
                "bold": bool(cell.font.b),
                "fill": fill.fill_type or "",
                "fillColor": fill.fgColor.rgb if fill.fill_type else "",
                "align": cell.alignment.horizontal or "",
                "left": border(cell.border.left),
                "right": border(cell.border.right),
                "top": border(cell.border.top),
                "bottom": border(cell.border.bottom),
            })
        result["rows"].append(cells)
    print(json.dumps(result, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
