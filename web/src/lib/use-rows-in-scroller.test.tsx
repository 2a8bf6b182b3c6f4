import { render, screen } from '@testing-library/react'
import { useRef, type RefObject } from 'react'
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest'
import { useRowsInScroller } from './use-rows-in-scroller'

function Rows({ count, scroller }: { count: number; scroller: RefObject<HTMLDivElement | null> }) {
  const { list, items, measure } = useRowsInScroller<HTMLUListElement, HTMLLIElement>({
    count,
    scroller,
    getKey: (index) => index,
    estimateSize: 50,
    overscan: 2,
  })
  return (
    <ul ref={list}>
      {items.map((item) => (
        <li key={item.key} ref={measure} data-index={item.index}>
          row {item.index}
        </li>
      ))}
    </ul>
  )
}

function Page({ count }: { count: number }) {
  const scroller = useRef<HTMLDivElement>(null)
  return (
    <div ref={scroller} style={{ height: 600, overflowY: 'auto' }}>
      <Rows count={count} scroller={scroller} />
    </div>
  )
}

// The document has no layout here: the scroller is 600 px high and each row 50 px.
describe('rows in a scroller', () => {
  beforeEach(() => {
    vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockImplementation(function (this: HTMLElement) {
      return this.tagName === 'DIV' ? 600 : 0
    })
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockImplementation(function (this: HTMLElement) {
      return this.tagName === 'LI' ? 50 : 0
    })
  })
  afterEach(() => {
    vi.restoreAllMocks()
  })

  test('a list drawn in the same commit as its scroller draws the rows near the window', async () => {
    render(<Page count={1000} />)
    const rows = await screen.findAllByText(/^row \d+$/)
    expect(rows[0]).toHaveTextContent('row 0')
    expect(rows.length).toBeLessThan(100)
  })
})
