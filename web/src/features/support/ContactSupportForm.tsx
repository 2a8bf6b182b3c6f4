import { Mail01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState, type FormEvent } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from '@/components/ui/card'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { Textarea } from '@/components/ui/textarea'
import { errorMessage } from '@/lib/error-message'
import { sendSupportMessage } from './support-api'

/** The help page's contact form: the text stays until support has accepted it. */
export function ContactSupportForm() {
  const { t } = useTranslation()
  const [subject, setSubject] = useState('')
  const [message, setMessage] = useState('')
  const [sending, setSending] = useState(false)

  const submit = async (event: FormEvent) => {
    event.preventDefault()
    setSending(true)
    try {
      await sendSupportMessage({ subject, message }, t('support.contactForm.failed'))
      toast.success(t('support.contactForm.successMessage'))
      setSubject('')
      setMessage('')
    } catch (error) {
      console.error('Failed to send support message:', error)
      toast.error(t('support.contactForm.failed'), { description: errorMessage(error) })
    } finally {
      setSending(false)
    }
  }

  return (
    <Card>
      <CardHeader className="flex flex-row items-center gap-3">
        <div className="flex size-10 shrink-0 items-center justify-center rounded-lg bg-primary/10 text-primary">
          <HugeiconsIcon icon={Mail01Icon} className="size-5" />
        </div>
        <div>
          <CardTitle>{t('support.contactForm.title')}</CardTitle>
          <CardDescription>{t('support.contactForm.description')}</CardDescription>
        </div>
      </CardHeader>
      <CardContent>
        <form className="space-y-4" onSubmit={(event) => void submit(event)}>
          <div className="space-y-2">
            <Label htmlFor="subject">{t('support.contactForm.subject')}</Label>
            <Input
              id="subject"
              name="subject"
              dir="auto"
              required
              maxLength={200}
              value={subject}
              onChange={(event) => setSubject(event.target.value)}
              placeholder={t('support.contactForm.subjectPlaceholder')}
            />
          </div>
          <div className="space-y-2">
            <Label htmlFor="message">{t('support.contactForm.message')}</Label>
            <Textarea
              id="message"
              name="message"
              dir="auto"
              required
              rows={5}
              maxLength={10000}
              value={message}
              onChange={(event) => setMessage(event.target.value)}
              placeholder={t('support.contactForm.messagePlaceholder')}
            />
          </div>
          <Button type="submit" disabled={sending}>
            {sending ? t('support.contactForm.sending') : t('support.contactForm.send')}
          </Button>
        </form>
      </CardContent>
    </Card>
  )
}
