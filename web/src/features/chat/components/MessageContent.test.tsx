import { render } from '@testing-library/react'
import { describe, expect, it } from 'vitest'
import { MessageContent } from '@/features/chat/components/MessageContent'

const html = (content: string) => render(<MessageContent content={content} />).container

describe('message text', () => {
  it('shows markup and scripts as the text they are', () => {
    const box = html('<img src=x onerror="alert(1)"> and <b>bold</b>\n\n<script>alert(2)</script>')
    expect(box.querySelector('img, script, b')).toBeNull()
    expect(box.textContent).toContain('<img src=x onerror="alert(1)">')
    expect(box.textContent).toContain('<script>alert(2)</script>')
  })

  it.each(['javascript:alert(1)', 'vbscript:x', 'data:text/html,<b>x</b>'])(
    'drops the link address %s',
    (href) => {
      const box = html(`[click](${href})`)
      expect(box.querySelector('a')).toBeNull()
      expect(box.textContent).toBe('click')
    },
  )

  it('keeps safe links, opening outside', () => {
    const link = html('[site](https://example.com)').querySelector('a')
    expect(link?.getAttribute('href')).toBe('https://example.com')
    expect(link?.getAttribute('rel')).toBe('noopener noreferrer')
  })

  it('mentions stay inside the markdown: bold stays bold, addresses are no mentions', () => {
    const box = html('**hi @bob** and bob@example.com')
    const mention = box.querySelector('strong [data-mention="bob"]')
    expect(mention?.textContent).toBe('@bob')
    expect(box.querySelectorAll('[data-mention]')).toHaveLength(1)
  })

  it('runs right to left for a mostly Arabic message', () => {
    expect(html('مرحبا بكم جميعا hello').firstElementChild?.getAttribute('dir')).toBe('rtl')
  })
})
