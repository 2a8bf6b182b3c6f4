import { useEffect, useRef, type ReactNode } from 'react'
import { Command, CommandEmpty, CommandGroup, CommandItem, CommandList } from '@/components/ui/command'
import { cn } from '@/lib/utils'

interface ComposerMenuProps<Row> {
  slot: string
  className: string
  position: { top: number; left: number }
  header: ReactNode
  heading: string
  rows: readonly Row[]
  rowKey(row: Row): string
  renderRow(row: Row): ReactNode
  empty: ReactNode
  /** Drawn under the rows, as a note on what the list leaves out. */
  below?: ReactNode
  footer: ReactNode
  selected: number
  onHover(index: number): void
  onChoose(row: Row): void
  onClose(): void
}

/**
 * A menu the composer opens under the caret for "/" and "@". The text box keeps the focus and its
 * keys move the selection, so the menu only shows it: the pointer selects by hovering and chooses
 * with a click, and a press anywhere outside closes the menu.
 */
export function ComposerMenu<Row>({
  slot,
  className,
  position,
  header,
  heading,
  rows,
  rowKey,
  renderRow,
  empty,
  below,
  footer,
  selected,
  onHover,
  onChoose,
  onClose,
}: ComposerMenuProps<Row>) {
  const box = useRef<HTMLDivElement>(null)
  const selectedRow = rows[selected]
  const value = selectedRow === undefined ? '' : rowKey(selectedRow)
  // The list follows the keys of the text box, which it does not see.
  useEffect(() => {
    box.current?.querySelector('[data-selected="true"]')?.scrollIntoView({ block: 'nearest' })
  }, [value])
  useEffect(() => {
    const away = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) onClose()
    }
    document.addEventListener('mousedown', away)
    return () => document.removeEventListener('mousedown', away)
  }, [onClose])
  return (
    <Command
      ref={box}
      data-slot={slot}
      shouldFilter={false}
      value={value}
      onValueChange={(next) => {
        const index = rows.findIndex((row) => rowKey(row) === next)
        if (index >= 0 && index !== selected) onHover(index)
      }}
      // A press in the menu leaves the focus in the text box.
      onMouseDown={(event) => event.preventDefault()}
      className={cn('absolute z-50 h-auto border shadow-md', className)}
      style={position}
    >
      <div className="border-b px-3 py-2 text-xs text-muted-foreground">{header}</div>
      <CommandList className="max-h-64 p-1">
        <CommandGroup heading={heading} className="p-0">
          {rows.map((row) => (
            <CommandItem key={rowKey(row)} value={rowKey(row)} onSelect={() => onChoose(row)}>
              {renderRow(row)}
            </CommandItem>
          ))}
          <CommandEmpty className="px-2 py-3 text-start text-muted-foreground">{empty}</CommandEmpty>
        </CommandGroup>
        {below}
      </CommandList>
      <div className="flex justify-between gap-3 border-t px-3 py-1.5 text-xs text-muted-foreground">
        {footer}
      </div>
    </Command>
  )
}
