import '@/lib/i18n'
import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { useState } from 'react'
import { describe, expect, it, vi } from 'vitest'
import { previewColumns } from './column-preview'
import { ColumnPreviewEditor } from './ColumnPreviewEditor'

function Editor({ names, onAccept = vi.fn() }: { names: string[]; onAccept?: () => void }) {
  const [columns, setColumns] = useState(() => previewColumns(names))
  return (
    <ColumnPreviewEditor
      columns={columns}
      onColumnsChange={setColumns}
      onAccept={onAccept}
      onRegenerate={vi.fn()}
      onCancel={vi.fn()}
      isCreating={false}
      isRegenerating={false}
    />
  )
}

const tiles = () =>
  screen.queryAllByRole('button').filter((b) => b.closest('[data-slot="preview-column"]') && !b.title)
const removes = () => screen.queryAllByTitle('Remove column')
const accept = () => screen.getByRole('button', { name: 'Accept & Create' })

describe('the column preview', () => {
  it('shows all of nine suggestions without an Add tile, and removes down to three', async () => {
    const user = userEvent.setup()
    render(<Editor names={Array.from({ length: 9 }, (_, i) => `S${i + 1}`)} />)
    expect(tiles()).toHaveLength(9)
    expect(screen.getByText('9/7 columns')).toBeInTheDocument()
    expect(screen.queryByText('Add')).toBeNull()
    while (removes().length > 0) await user.click(removes()[0]!)
    expect(tiles().map((t) => t.textContent)).toEqual(['S7', 'S8', 'S9'])
    expect(accept()).toBeEnabled()
  })

  it('keeps Accept disabled with two columns until an added third, named after the count', async () => {
    const user = userEvent.setup()
    const onAccept = vi.fn()
    render(<Editor names={['Column 3', 'Doing']} onAccept={onAccept} />)
    expect(accept()).toBeDisabled()
    await user.click(screen.getByText('Add'))
    // The new tile opens its rename field at once; leaving it as it is keeps "Column 3".
    expect(screen.getByRole('textbox')).toHaveFocus()
    expect(screen.getByRole('textbox')).toHaveValue('Column 3')
    await user.keyboard('{Enter}')
    expect(tiles().map((t) => t.textContent)).toEqual(['Column 3', 'Doing', 'Column 3'])
    expect(removes()).toHaveLength(0)
    await user.click(accept())
    expect(onAccept).toHaveBeenCalledOnce()
  })

  it.each([
    ['a blank name', '   {Enter}', 'Doing'],
    ['51 characters', `${'x'.repeat(51)}{Enter}`, 'x'.repeat(50)],
    ['Escape', 'Review{Escape}', 'Doing'],
    ['a new name', '  Review  {Enter}', 'Review'],
  ])('renaming with %s leaves the right name', async (_name, typed, expected) => {
    const user = userEvent.setup()
    render(<Editor names={['Todo', 'Doing', 'Done']} />)
    await user.click(screen.getByText('Doing'))
    await user.clear(screen.getByRole('textbox'))
    await user.keyboard(typed)
    expect(tiles()[1]).toHaveTextContent(expected)
  })
})
