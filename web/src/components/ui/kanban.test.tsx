import { render, screen, waitFor } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { describe, expect, it } from 'vitest'
import { switchTexts } from '@/lib/i18n'
import { Kanban, KanbanBoard, KanbanColumn, KanbanColumnHandle, KanbanItem, KanbanOverlay } from './kanban'

describe('the board primitives', () => {
  it.each([
    {
      name: 'a board outside the root',
      node: <KanbanBoard />,
      error: '`KanbanBoard` must be used within `Kanban`',
    },
    {
      name: 'a column outside a board',
      node: (
        <Kanban value={{}}>
          <KanbanColumn value="a" />
        </Kanban>
      ),
      error: '`KanbanColumn` must be used within `KanbanBoard` or `KanbanOverlay`',
    },
    {
      name: 'a handle outside a column',
      node: (
        <Kanban value={{}}>
          <KanbanColumnHandle />
        </Kanban>
      ),
      error: '`KanbanColumnHandle` must be used within `KanbanColumn`',
    },
    {
      name: 'an item with an empty value',
      node: (
        <Kanban value={{ a: [] }}>
          <KanbanBoard>
            <KanbanItem value="" />
          </KanbanBoard>
        </Kanban>
      ),
      error: '`KanbanItem` value cannot be an empty string',
    },
  ])('refuses $name', ({ node, error }) => {
    const original = console.error
    console.error = () => {}
    try {
      expect(() => render(<>{node}</>)).toThrow(error)
    } finally {
      console.error = original
    }
  })

  it('tells a screen reader which card was picked up and that a cancel dropped it', async () => {
    const user = userEvent.setup()
    const value = { todo: ['a', 'b', 'c'] }
    render(
      <Kanban value={value}>
        <KanbanBoard>
          <KanbanColumn value="todo">
            {value.todo.map((id) => (
              <KanbanItem key={id} value={id} asHandle>
                {id}
              </KanbanItem>
            ))}
          </KanbanColumn>
        </KanbanBoard>
        <KanbanOverlay>{({ value: active }) => <div>dragging {String(active)}</div>}</KanbanOverlay>
      </Kanban>,
    )
    screen.getByText('b').focus()
    await user.keyboard(' ')
    await waitFor(() =>
      expect(screen.getByRole('status')).toHaveTextContent('Picked up item at position 2 of 3'),
    )
    await user.keyboard('{Escape}')
    await waitFor(() =>
      expect(screen.getByRole('status')).toHaveTextContent('Dragging was cancelled. item was dropped.'),
    )
    expect(screen.getByText('b').closest('[data-slot="kanban-item"]')).toHaveAttribute(
      'aria-roledescription',
      'sortable',
    )
    expect(document.body).toHaveTextContent(
      'To pick up a kanban item or column, press space or enter. While dragging, use the arrow keys to move the item. Press space or enter again to drop the item in its new position, or press escape to cancel.',
    )
  })

  it("speaks the interface's language", async () => {
    await switchTexts('ar')
    try {
      const user = userEvent.setup()
      render(
        <Kanban value={{ todo: ['a', 'b'] }}>
          <KanbanBoard>
            <KanbanColumn value="todo">
              <KanbanItem value="a" asHandle>
                a
              </KanbanItem>
              <KanbanItem value="b" asHandle>
                b
              </KanbanItem>
            </KanbanColumn>
          </KanbanBoard>
        </Kanban>,
      )
      expect(document.body).toHaveTextContent(
        'لالتقاط عنصر أو عمود في لوحة كانبان، اضغط على المسافة أو الإدخال.',
      )
      screen.getByText('a').focus()
      await user.keyboard(' ')
      await waitFor(() =>
        expect(screen.getByRole('status')).toHaveTextContent('تم التقاط العنصر في الموضع 1 من 2'),
      )
    } finally {
      await switchTexts('en')
    }
  })
})
